#pragma once
// A run-time failure with a plain description. Routines catch failures of
// their own steps and show "<label>: " + what().
#include <stdexcept>
#include <string>

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& description) : std::runtime_error(description) {}
};

// The descriptions used throughout the program.
namespace failure {
inline constexpr const char* OutOfRange = "the number is out of range";
inline constexpr const char* NotANumber = "not a number";
inline constexpr const char* FileEndsEarly = "the file ends too early";
inline constexpr const char* NoSuchFile = "no such file";
}  // namespace failure

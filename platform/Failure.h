#pragma once
// A run-time failure with a plain description. Routines catch failures of
// their own steps and show "<label>: " + what().
#include <stdexcept>
#include <string>

// Marks a text for the translation template; shown through tx().
#ifndef N_
#define N_(source) source
#endif

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& description) : std::runtime_error(description) {}
};

// The descriptions used throughout the program.
namespace failure {
inline constexpr const char* OutOfRange = N_("the number is out of range");
inline constexpr const char* NotANumber = N_("not a number");
inline constexpr const char* FileEndsEarly = N_("the file ends too early");
inline constexpr const char* NoSuchFile = N_("no such file");
}  // namespace failure

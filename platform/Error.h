#pragma once
// A run-time failure with a plain description. Routines catch failures of
// their own steps and show "<label>: " + what().
#include <stdexcept>
#include <string>

class VbError : public std::runtime_error {
 public:
  explicit VbError(const std::string& description) : std::runtime_error(description) {}
};

// The descriptions used throughout the program.
namespace vberr {
inline constexpr const char* Overflow = "Overflow";
inline constexpr const char* TypeMismatch = "Type mismatch";
inline constexpr const char* InputPastEnd = "Input past end of file";
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* DivisionByZero = "Division by zero";
}  // namespace vberr

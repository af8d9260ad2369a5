#pragma once
// The settings file "tempolino.ini": fields read one after another.
#include <cstddef>
#include <cstdint>
#include <string>

// Yields the fields of a text file's bytes. Blanks and tabs before a field are
// skipped. A field that begins with a double quote runs to the next double
// quote (commas inside belong to it) and the rest up to the next comma or line
// end is skipped; any other field runs to the next comma or line end, trailing
// blanks removed. A comma is always followed by one more field.
class SettingsFileFields {
 public:
  explicit SettingsFileFields(std::string bytes) : bytes_(std::move(bytes)) {}
  // The next field; throws Failure(failure::FileEndsEarly) past the end.
  std::string Next();

 private:
  bool AtLineEnd() const;
  std::string bytes_;
  size_t pos_ = 0;
  bool afterComma_ = false;
};

// A field's number: LeadingNumber of the text after its first "=", or of the
// whole field when it has none.
int32_t SettingsFileNumber(const std::string& field);

#pragma once
// How a settings text becomes a signed 32-bit integer.
#include <cstdint>
#include <string>

// Reads the number at the start of text: blanks, tabs and line feeds are
// dropped anywhere; "&H"/"&O" read hexadecimal/octal digits (up to FFFF as a
// signed 16-bit value, up to FFFFFFFF as a signed 32-bit one); otherwise the
// longest leading decimal number (sign, digits, one ".", exponent E or D).
// No number gives 0. Rounds half to even. Throws Failure(failure::OutOfRange) outside
// the signed 32-bit range.
int32_t LeadingNumber(const std::string& text);

// The whole text, leading and trailing blanks aside, must be one number in a
// form LeadingNumber reads; rounds half to even. Throws
// Failure(failure::NotANumber) for anything else (the empty text included),
// Failure(failure::OutOfRange) outside the signed 32-bit range.
int32_t StrictInteger(const std::string& text);

#pragma once
// Duration texts: seconds as HH:MM:SS, and numbers in sign-position form.
#include <cstdint>
#include <string>

// hours:minutes:seconds, each at least two digits, with the sign of the value
// on every non-zero part (-61 gives 00:-01:-01); hours are not wrapped.
std::string fnTijd(int32_t seconds);

// Decimal digits preceded by a blank when not negative, "-" when negative.
std::string SignPosition(int64_t value);

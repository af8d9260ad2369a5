#include "monitor/fnTijd.h"

namespace {
// Writes the decimal digits of n at out, with a minus sign when negative and
// leading zeros up to minDigits; returns the end. The tick formats three of
// these texts a second: built in a small buffer, they need no heap (the
// longest, "-596523:-14:-08", fits a string's own buffer).
char* PutNumber(char* out, int64_t n, int minDigits) {
  char digits[20];
  int count = 0;
  uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  do {
    digits[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (count < minDigits) digits[count++] = '0';
  if (n < 0) *out++ = '-';
  while (count > 0) *out++ = digits[--count];
  return out;
}
}  // namespace

std::string fnTijd(int32_t seconds) {
  const int64_t s = seconds;  // wide, so that -2147483648 negates safely
  const int64_t hours = s / 3600;
  const int64_t rest = s % 3600;
  const int64_t minutes = rest / 60;
  const int64_t secs = s % 60;
  // Each part in the "00" numeric format: at least two digits, a minus sign
  // before them.
  char text[64];
  char* end = PutNumber(text, hours, 2);
  *end++ = ':';
  end = PutNumber(end, minutes, 2);
  *end++ = ':';
  end = PutNumber(end, secs, 2);
  return std::string(text, end);
}

std::string SignPosition(int64_t value) {
  char text[24];
  char* end = text;
  if (value >= 0) *end++ = ' ';
  end = PutNumber(end, value, 1);
  return std::string(text, end);
}

#include "monitor/fnTijd.h"

#include <cstdlib>

namespace {
// The "00" numeric format: at least two digits, a minus sign before them.
std::string TwoDigits(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}
}  // namespace

std::string fnTijd(int32_t seconds) {
  const int64_t s = seconds;  // wide, so that -2147483648 negates safely
  const int64_t hours = s / 3600;
  const int64_t rest = s % 3600;
  const int64_t minutes = rest / 60;
  const int64_t secs = s % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string SignPosition(int64_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

#pragma once
// The local date and time, and time the computer spent suspended.
#include <cstdint>
#include <string>

struct LocalDateTime {
  int Year = 0;
  int Month = 0;  // 1..12
  int Day = 0;    // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalDateTime Now() = 0;
  // Whole seconds since the epoch for a local date and time (for spans).
  virtual int64_t ToSeconds(const LocalDateTime& t) = 0;
  // The local date and time of a number of seconds since the epoch (the
  // inverse of ToSeconds).
  virtual LocalDateTime At(int64_t seconds) = 0;
  // The date of t in the user's short date format.
  virtual std::string ShortDate(const LocalDateTime& t) = 0;
  // Seconds the computer was suspended since the previous call (0 at the first).
  virtual int64_t SuspendedSecondsSinceLastCall() = 0;
};

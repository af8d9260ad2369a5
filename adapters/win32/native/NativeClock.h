#pragma once
// Time from kernel32: the local date and time, and two counters of the time
// since start-up, one counting the time the computer slept, one not.
#include <cstdint>
#include <string>

namespace native {

struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime GetLocalTime();
// GetDateFormatA with the user's short date format.
std::string ShortDate(int year, int month, int day);
// GetTickCount64: milliseconds since start-up, sleep included.
std::uint64_t TickCount64();
// QueryUnbiasedInterruptTime: 100-nanosecond units since start-up, sleep excluded.
std::uint64_t UnbiasedInterruptTime();

}  // namespace native

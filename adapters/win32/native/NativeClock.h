#pragma once
// Time from kernel32: the local date and time, and two counters of the time
// since start-up, one counting the time the computer slept, one not.
#include <cstdint>

namespace native {

struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime GetLocalTime();
// GetTickCount64: milliseconds since start-up, sleep included.
std::uint64_t TickCount64();
// QueryUnbiasedInterruptTime: 100-nanosecond units since start-up, sleep excluded.
std::uint64_t UnbiasedInterruptTime();

}  // namespace native

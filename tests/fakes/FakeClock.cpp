/*
 * Counts seconds from 1 January 1970 without a time-zone shift: 2 January 1970, 01:00:00 gives
 * 86400 + 3600 = 90000.
 */
#include "FakeClock.h"

#include <chrono>

int64_t FakeClock::ToSeconds(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day = year{t.Year} / month{static_cast<unsigned>(t.Month)} /
                       std::chrono::day{static_cast<unsigned>(t.Day)};
  return duration_cast<seconds>(day.time_since_epoch()).count() + t.Hour * 3600 + t.Minute * 60 +
         t.Second;
}

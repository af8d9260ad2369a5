/*
 * Turns a local date into epoch seconds and takes whole slept seconds out of a counter gap.
 */
#include "monitor/ClockArithmetic.h"

#include <ctime>

int64_t LocalSeconds(const LocalDateTime& t) {
  std::tm local{};
  local.tm_year = t.Year - 1900;
  local.tm_mon = t.Month - 1;
  local.tm_mday = t.Day;
  local.tm_hour = t.Hour;
  local.tm_min = t.Minute;
  local.tm_sec = t.Second;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t TakeWholeSeconds(int64_t& referenceGap, int64_t gap, int64_t unitsPerSecond) {
  const int64_t slept = gap - referenceGap;
  // With 1000 units a second, 499 gives 0; 1600 gives 2 and moves the reference by 2000, leaving
  // -400 to carry.
  if (slept < unitsPerSecond / 2) return 0;
  const int64_t seconds = (slept + unitsPerSecond / 2) / unitsPerSecond;
  referenceGap += seconds * unitsPerSecond;
  return seconds;
}

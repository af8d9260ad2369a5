/*
 * Converts between local date fields and epoch seconds through the C library, and rounds the
 * growth of a counter gap to whole seconds.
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

LocalDateTime LocalDateTimeAt(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  const std::tm* local = std::localtime(&t);  // one thread: the shared result is ours
  if (!local) return {};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
          local->tm_hour,        local->tm_min,     local->tm_sec};
}

int64_t TakeWholeSeconds(int64_t& referenceGap, int64_t gap, int64_t unitsPerSecond) {
  const int64_t slept = gap - referenceGap;
  if (slept < unitsPerSecond / 2) return 0;
  const int64_t seconds = (slept + unitsPerSecond / 2) / unitsPerSecond;
  // Rounding up leaves the reference ahead: at 1000 units a second, a growth of 1600 returns 2 and
  // moves it by 2000, so a further growth of 900 counts as 500 and returns 1.
  referenceGap += seconds * unitsPerSecond;
  return seconds;
}

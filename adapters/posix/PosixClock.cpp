/*
 * Reads wall-clock time through the C library and finds time spent asleep from the growing gap
 * between two kernel clocks.
 */
#include "adapters/posix/PosixClock.h"

#include <langinfo.h>
#include <time.h>

#include <string>

namespace {
int64_t Nanoseconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
}  // namespace

// Takes the present gap as the starting point, so sleep from before construction is not reported.
PosixClock::PosixClock()
    : referenceGapNs_(Nanoseconds(CLOCK_BOOTTIME) - Nanoseconds(CLOCK_MONOTONIC)) {}

LocalDateTime PosixClock::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string PosixClock::ShortDate(const LocalDateTime& t) {
  tm date{};
  date.tm_year = t.Year - 1900;
  date.tm_mon = t.Month - 1;
  date.tm_mday = t.Day;
  date.tm_hour = 12;
  date.tm_isdst = -1;
  const std::string format = nl_langinfo(D_FMT);
  char text[64];
  // If the text does not fit the buffer, strftime returns 0 and the result is an empty string.
  const size_t n = strftime(text, sizeof text, format == "%m/%d/%y" ? "%Y-%m-%d" : format.c_str(), &date);
  return std::string(text, n);
}

int64_t PosixClock::SuspendedSecondsSinceLastCall() {
  const int64_t boottime = Nanoseconds(CLOCK_BOOTTIME);
  const int64_t monotonic = Nanoseconds(CLOCK_MONOTONIC);
  // The reference is passed by reference and moves on with what is reported, so the same sleep is
  // not counted twice.
  return TakeSuspendedSeconds(referenceGapNs_, boottime, monotonic);
}

#include "adapters/posix/PosixClock.h"

#include <time.h>

namespace {
double Seconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}
double Gap() { return Seconds(CLOCK_BOOTTIME) - Seconds(CLOCK_MONOTONIC); }
}  // namespace

PosixClock::PosixClock() : lastGap_(Gap()) {}

LocalDateTime PosixClock::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t PosixClock::ToSeconds(const LocalDateTime& t) {
  tm local{};
  local.tm_year = t.Year - 1900;
  local.tm_mon = t.Month - 1;
  local.tm_mday = t.Day;
  local.tm_hour = t.Hour;
  local.tm_min = t.Minute;
  local.tm_sec = t.Second;
  local.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&local));
}

int64_t PosixClock::SuspendedSecondsSinceLastCall() {
  const double gap = Gap();
  const double slept = gap - lastGap_;
  if (slept < 0.5) return 0;  // jitter between the two clock reads
  lastGap_ = gap;
  return static_cast<int64_t>(slept + 0.5);
}

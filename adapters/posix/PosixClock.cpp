/*
 * Reads the wall clock for local date and time, and finds time spent asleep from how far the
 * boot-time clock has drawn ahead of the monotonic one.
 */
#include "adapters/posix/PosixClock.h"

#include <time.h>

namespace {
int64_t Nanoseconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
}  // namespace

PosixClock::PosixClock()
    : referenceGapNs_(Nanoseconds(CLOCK_BOOTTIME) - Nanoseconds(CLOCK_MONOTONIC)) {}

LocalDateTime PosixClock::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t PosixClock::SuspendedSecondsSinceLastCall() {
  const int64_t boottime = Nanoseconds(CLOCK_BOOTTIME);
  const int64_t monotonic = Nanoseconds(CLOCK_MONOTONIC);
  // With a reference gap of 100 s, boottime 500 s and monotonic 380 s give a gap of 120 s: 20 s
  // asleep.
  return TakeSuspendedSeconds(referenceGapNs_, boottime, monotonic);
}

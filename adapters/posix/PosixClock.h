#pragma once
// Local time from the C library; suspended time from CLOCK_BOOTTIME, which
// counts while the computer sleeps, against CLOCK_MONOTONIC, which does not.
#include <cstdint>

#include "monitor/ClockArithmetic.h"
#include "platform/Clock.h"

// Whole seconds the computer slept since `referenceGapNs` was taken: the growth
// of boottime - monotonic (nanoseconds), rounded and carried as
// TakeWholeSeconds does.
inline int64_t TakeSuspendedSeconds(int64_t& referenceGapNs, int64_t boottimeNs,
                                    int64_t monotonicNs) {
  return TakeWholeSeconds(referenceGapNs, boottimeNs - monotonicNs, 1'000'000'000);
}

class PosixClock : public IClock {
 public:
  PosixClock();
  LocalDateTime Now() override;
  int64_t ToSeconds(const LocalDateTime& t) override { return LocalSeconds(t); }
  LocalDateTime At(int64_t seconds) override { return LocalDateTimeAt(seconds); }
  // The locale's date format (LC_TIME); the C locale's two-digit year is
  // replaced by the ISO form.
  std::string ShortDate(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override;

 private:
  int64_t referenceGapNs_ = 0;  // boottime - monotonic, less the sleep already reported
};

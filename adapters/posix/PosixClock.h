#pragma once
// Local time from the C library; suspended time from CLOCK_BOOTTIME, which
// counts while the computer sleeps, against CLOCK_MONOTONIC, which does not.
#include <cstdint>

#include "platform/Clock.h"

// Whole seconds the computer slept since `referenceGapNs` was taken: the growth
// of boottime - monotonic (nanoseconds). The reference moves on by exactly the
// seconds returned, so the part below half a second (the jitter between the two
// clock reads, or a short sleep) reads 0 and is carried to the next call.
inline int64_t TakeSuspendedSeconds(int64_t& referenceGapNs, int64_t boottimeNs,
                                    int64_t monotonicNs) {
  constexpr int64_t kSecond = 1'000'000'000;
  const int64_t slept = (boottimeNs - monotonicNs) - referenceGapNs;
  if (slept < kSecond / 2) return 0;
  const int64_t seconds = (slept + kSecond / 2) / kSecond;
  referenceGapNs += seconds * kSecond;
  return seconds;
}

class PosixClock : public IClock {
 public:
  PosixClock();
  LocalDateTime Now() override;
  int64_t ToSeconds(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override;

 private:
  int64_t referenceGapNs_ = 0;  // boottime - monotonic, less the sleep already reported
};

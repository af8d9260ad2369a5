#pragma once
// Local time from kernel32; suspended time from GetTickCount64, which counts
// while the computer sleeps, against QueryUnbiasedInterruptTime, which does not.
#include <cstdint>

#include "platform/Clock.h"

// Whole seconds slept since referenceGap (100-ns units) was taken: the growth
// of tick count (ms, as 100-ns units) - unbiased time. The reference moves on
// by exactly the seconds returned; the part below half a second (jitter of
// the millisecond tick count, a short sleep) reads 0 and is carried on.
int64_t TakeSleptSeconds(int64_t& referenceGap, uint64_t tickCountMs, uint64_t unbiased100ns);

class Win32Clock : public IClock {
 public:
  Win32Clock();
  LocalDateTime Now() override;
  int64_t ToSeconds(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override;

 private:
  int64_t referenceGap_ = 0;  // tick count - unbiased time, less the sleep already reported
};

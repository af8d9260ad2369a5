#pragma once
// Local time from kernel32; suspended time from GetTickCount64, which counts
// while the computer sleeps, against QueryUnbiasedInterruptTime, which does not.
#include <cstdint>

#include "monitor/ClockArithmetic.h"
#include "platform/Clock.h"

// Whole seconds slept since referenceGap (100-ns units) was taken: the growth
// of tick count (ms, as 100-ns units) - unbiased time, rounded and carried as
// TakeWholeSeconds does (the jitter of the millisecond tick count reads 0).
int64_t TakeSleptSeconds(int64_t& referenceGap, uint64_t tickCountMs, uint64_t unbiased100ns);

class Win32Clock : public IClock {
 public:
  Win32Clock();
  LocalDateTime Now() override;
  int64_t ToSeconds(const LocalDateTime& t) override { return LocalSeconds(t); }
  LocalDateTime At(int64_t seconds) override { return LocalDateTimeAt(seconds); }
  // The user's short date format (GetDateFormatA).
  std::string ShortDate(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override;

 private:
  int64_t referenceGap_ = 0;  // tick count - unbiased time, less the sleep already reported
};

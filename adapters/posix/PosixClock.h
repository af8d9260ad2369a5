#pragma once
// Local time from the C library; suspended time from CLOCK_BOOTTIME, which
// counts while the computer sleeps, against CLOCK_MONOTONIC, which does not.
#include "platform/Clock.h"

class PosixClock : public IClock {
 public:
  PosixClock();
  LocalDateTime Now() override;
  int64_t ToSeconds(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override;

 private:
  double lastGap_ = 0;  // boottime - monotonic at the previous call
};

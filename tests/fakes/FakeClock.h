#pragma once
// A settable clock; suspended time is added by the test and read once.
#include "platform/Clock.h"

class FakeClock : public IClock {
 public:
  LocalDateTime Now() override { return now; }
  int64_t ToSeconds(const LocalDateTime& t) override;
  LocalDateTime At(int64_t seconds) override;
  // Day.month.year, as a user's format that is not ISO.
  std::string ShortDate(const LocalDateTime& t) override;
  int64_t SuspendedSecondsSinceLastCall() override {
    const int64_t s = suspended;
    suspended = 0;
    return s;
  }
  LocalDateTime now{2007, 11, 11, 13, 55, 9};
  int64_t suspended = 0;
};

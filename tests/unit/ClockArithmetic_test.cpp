// The clocks' shared arithmetic: spans between local times, and whole
// seconds slept from a growing gap between two counters.
#include "monitor/ClockArithmetic.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalSeconds, SpansBetweenLocalTimes) {
  // January and March: no change of daylight saving time in between anywhere.
  struct Case {
    LocalDateTime from, to;
    int64_t seconds;
    const char* what;
  };
  const Case cases[] = {
      {{2007, 1, 10, 12, 0, 0}, {2007, 1, 10, 12, 0, 1}, 1, "one second"},
      {{2007, 1, 10, 23, 59, 30}, {2007, 1, 11, 0, 0, 30}, 60, "over midnight"},
      {{2007, 1, 31, 12, 0, 0}, {2007, 2, 1, 12, 0, 0}, 86400, "over a month's end"},
      {{2008, 2, 28, 12, 0, 0}, {2008, 3, 1, 12, 0, 0}, 2 * 86400, "over a leap day"},
      {{2006, 12, 31, 23, 0, 0}, {2007, 1, 1, 1, 0, 0}, 7200, "over a year's end"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalSeconds(c.to) - LocalSeconds(c.from), c.seconds) << c.what;
}

TEST(TakeWholeSeconds, RoundsAndCarriesTheRest) {
  // Milliseconds as the unit: the gap grows by what each step says.
  int64_t reference = 5000;
  struct Step {
    int64_t gap, expected;
    const char* what;
  };
  const Step steps[] = {
      {5000, 0, "no growth"},
      {5499, 0, "below half a second"},
      {5999, 1, "rounded up, 1 ms carried back"},
      {6499, 0, "the carried part with 0.499 s more"},
      {6500, 1, "exactly half a second more than the last report"},
      {3000, 0, "a gap that shrank reads no sleep"},
      {3600 * 1000 + 6500, 3600, "an hour's sleep"},
  };
  for (const Step& s : steps) EXPECT_EQ(TakeWholeSeconds(reference, s.gap, 1000), s.expected) << s.what;
}

}  // namespace

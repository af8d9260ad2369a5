// The clock adapter: sleep measured as the growth of the tick count (which
// counts sleep) over the unbiased interrupt time (which does not), and the
// local time from the system.
#include "adapters/win32/Win32Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

constexpr uint64_t kSecond = 10'000'000;  // 100-ns units

TEST(TakeSleptSeconds, SleepIsTheGapsGrowthInWholeSeconds) {
  // Readings of (tick count ms, unbiased 100 ns) after a start at (1000 ms, 1 s).
  struct Step {
    uint64_t tickMs, unbiased;
    int64_t expected;
    const char* what;
  };
  const Step steps[] = {
      {2000, 2 * kSecond, 0, "awake: both advance alike"},
      {2400, 2 * kSecond + 4 * kSecond / 10 - 3, 0, "tick-count jitter below a second"},
      {3400, 3 * kSecond, 0, "0.4 s apart: not yet a second"},
      {4100, 3 * kSecond + kSecond / 10, 1, "one second asleep"},
      {64100, 3 * kSecond + 2 * kSecond / 10, 60, "one minute asleep"},
      {64200, 3 * kSecond + 3 * kSecond / 10, 0, "awake again"},
  };
  int64_t reference = 1000 * 10'000 - static_cast<int64_t>(kSecond);
  for (const Step& s : steps) EXPECT_EQ(TakeSleptSeconds(reference, s.tickMs, s.unbiased), s.expected) << s.what;
}

TEST(Win32Clock, ReadsTheSystemClocks) {
  Win32Clock clock;
  // No sleep between two calls in a row.
  EXPECT_EQ(clock.SuspendedSecondsSinceLastCall(), 0);
  EXPECT_EQ(clock.SuspendedSecondsSinceLastCall(), 0);
  const LocalDateTime now = clock.Now();
  const std::time_t t = std::time(nullptr);
  const std::tm* local = std::localtime(&t);
  EXPECT_EQ(now.Year, local->tm_year + 1900);
  EXPECT_EQ(now.Month, local->tm_mon + 1);
  EXPECT_EQ(now.Day, local->tm_mday);
  EXPECT_NEAR(clock.ToSeconds(now), static_cast<double>(t), 2.0);
  LocalDateTime later = now;
  later.Hour = now.Hour == 23 ? 22 : now.Hour + 1;
  EXPECT_EQ(std::abs(clock.ToSeconds(later) - clock.ToSeconds(now)), 3600);
}

}  // namespace

// The date of a pause's end in the user's short date format, and the seconds
// of that end turned back into the local date and time.
TEST(Win32Clock, DatesOfSecondsInTheUsersFormat) {
  Win32Clock clock;
  const LocalDateTime t{2026, 12, 25, 18, 40, 0};
  const LocalDateTime back = clock.At(clock.ToSeconds(t));
  EXPECT_EQ(back.Day, 25);
  EXPECT_EQ(back.Hour, 18);
  EXPECT_EQ(back.Minute, 40);
  const std::string date = clock.ShortDate(t);
  EXPECT_NE(date.find("25"), std::string::npos) << date;
  EXPECT_NE(date.find("12"), std::string::npos) << date;
}

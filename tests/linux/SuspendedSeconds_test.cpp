#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "adapters/posix/PosixClock.h"

namespace {
constexpr int64_t kMs = 1'000'000;
constexpr int64_t kS = 1'000 * kMs;

// Two clocks as the kernel keeps them: both run while the computer is awake,
// only boottime runs while it sleeps.
struct Clocks {
  int64_t monotonic = 7'000 * kS + 123 * kMs;
  int64_t boottime = monotonic + 42 * kS;  // slept 42 s before the program started
  int64_t reference = boottime - monotonic;

  int64_t Take(int64_t awake, int64_t asleep) {
    monotonic += awake;
    boottime += awake + asleep;
    return TakeSuspendedSeconds(reference, boottime, monotonic);
  }
};
}  // namespace

TEST(TakeSuspendedSeconds, SuccessiveTicks) {
  struct Step {
    const char* what;
    int64_t awake, asleep;
    int64_t expected;
  };
  // Rounding is to the nearest second and the remainder may go negative: three times 200 ms makes
  // 600 ms, reported as 1, leaving -400 ms, which the next 400 ms brings to 0.
  const std::vector<std::vector<Step>> roads = {
      {{"awake only", 1 * kS, 0, 0}, {"an hour awake", 3600 * kS, 0, 0}},
      {{"300 s asleep", 1 * kS, 300 * kS, 300}, {"then awake", 1 * kS, 0, 0}},
      {{"jitter", 1 * kS, 200 * kMs, 0},
       {"more jitter", 1 * kS, 200 * kMs, 0},
       {"jitter adds up past half a second", 1 * kS, 200 * kMs, 1},
       {"what was rounded up is owed", 1 * kS, 400 * kMs, 0}},
      {{"just below half a second", 1 * kS, kS / 2 - 1, 0},
       {"half a second", 1 * kS, 1, 1}},
      {{"fraction after a long sleep carries", 1 * kS, 300 * kS + 400 * kMs, 300},
       {"and completes a second", 1 * kS, 200 * kMs, 1}},
      {{"eight hours", 1 * kS, 8 * 3600 * kS, 8 * 3600}},
  };
  for (const auto& road : roads) {
    Clocks c;
    for (const Step& s : road) EXPECT_EQ(c.Take(s.awake, s.asleep), s.expected) << s.what;
  }
}

// The end of a pause is turned back into a local date and time, and its date
// written in the locale's format (ISO where the locale has none of its own).
TEST(PosixClock, DatesOfSecondsInTheLocalesFormat) {
  PosixClock clock;
  for (const LocalDateTime t : {LocalDateTime{2026, 12, 25, 18, 40, 0},
                                LocalDateTime{2027, 1, 1, 0, 30, 5},
                                LocalDateTime{2100, 3, 4, 5, 6, 0}}) {
    const LocalDateTime back = clock.At(clock.ToSeconds(t));
    EXPECT_EQ(std::vector<int>({back.Year, back.Month, back.Day, back.Hour, back.Minute, back.Second}),
              std::vector<int>({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}));
  }
  const std::string saved = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C.UTF-8");
  EXPECT_EQ(clock.ShortDate({2026, 12, 25, 0, 0, 0}), "2026-12-25");
  std::setlocale(LC_TIME, saved.c_str());
}

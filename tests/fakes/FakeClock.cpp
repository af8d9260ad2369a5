/*
 * Converts between calendar fields and seconds since 1970 by plain calendar arithmetic, with no
 * time zone or clock change applied, so At undoes ToSeconds for a valid date and time.
 */
#include "FakeClock.h"

#include <chrono>
#include <cstdio>

int64_t FakeClock::ToSeconds(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day = year{t.Year} / month{static_cast<unsigned>(t.Month)} /
                       std::chrono::day{static_cast<unsigned>(t.Day)};
  return duration_cast<seconds>(day.time_since_epoch()).count() + t.Hour * 3600 + t.Minute * 60 +
         t.Second;
}

LocalDateTime FakeClock::At(int64_t seconds) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day within 0 to 86399 before 1970 too: -1
  // gives day -1 and remainder 86399, so 23:59:59.
  const sys_days day = floor<days>(sys_seconds{std::chrono::seconds{seconds}});
  const year_month_day ymd{day};
  const int64_t ofDay = seconds - duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(ofDay / 3600),
          static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60)};
}

std::string FakeClock::ShortDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.Day, t.Month, t.Year);
  return text;
}

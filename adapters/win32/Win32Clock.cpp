#include "adapters/win32/Win32Clock.h"

#include <ctime>

#include "adapters/win32/native/NativeClock.h"

namespace {
constexpr int64_t kSecond = 10'000'000;  // 100-ns units

int64_t Gap(uint64_t tickCountMs, uint64_t unbiased100ns) {
  return static_cast<int64_t>(tickCountMs) * 10'000 - static_cast<int64_t>(unbiased100ns);
}
}  // namespace

int64_t TakeSleptSeconds(int64_t& referenceGap, uint64_t tickCountMs, uint64_t unbiased100ns) {
  const int64_t slept = Gap(tickCountMs, unbiased100ns) - referenceGap;
  if (slept < kSecond / 2) return 0;
  const int64_t seconds = (slept + kSecond / 2) / kSecond;
  referenceGap += seconds * kSecond;
  return seconds;
}

Win32Clock::Win32Clock()
    : referenceGap_(Gap(native::TickCount64(), native::UnbiasedInterruptTime())) {}

LocalDateTime Win32Clock::Now() {
  const native::LocalTime t = native::GetLocalTime();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

int64_t Win32Clock::ToSeconds(const LocalDateTime& t) {
  std::tm local{};
  local.tm_year = t.Year - 1900;
  local.tm_mon = t.Month - 1;
  local.tm_mday = t.Day;
  local.tm_hour = t.Hour;
  local.tm_min = t.Minute;
  local.tm_sec = t.Second;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t Win32Clock::SuspendedSecondsSinceLastCall() {
  const uint64_t ticks = native::TickCount64();
  const uint64_t unbiased = native::UnbiasedInterruptTime();
  return TakeSleptSeconds(referenceGap_, ticks, unbiased);
}

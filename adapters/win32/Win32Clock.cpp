#include "adapters/win32/Win32Clock.h"

#include "adapters/win32/native/NativeClock.h"

namespace {
constexpr int64_t kSecond = 10'000'000;  // 100-ns units

// One millisecond is 10,000 units: a 5 s sleep adds 5,000 ms to the tick count alone, widening the
// gap by 50,000,000, five times kSecond.
int64_t Gap(uint64_t tickCountMs, uint64_t unbiased100ns) {
  return static_cast<int64_t>(tickCountMs) * 10'000 - static_cast<int64_t>(unbiased100ns);
}
}  // namespace

int64_t TakeSleptSeconds(int64_t& referenceGap, uint64_t tickCountMs, uint64_t unbiased100ns) {
  return TakeWholeSeconds(referenceGap, Gap(tickCountMs, unbiased100ns), kSecond);
}

Win32Clock::Win32Clock()
    : referenceGap_(Gap(native::TickCount64(), native::UnbiasedInterruptTime())) {}

LocalDateTime Win32Clock::Now() {
  const native::LocalTime t = native::GetLocalTime();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

std::string Win32Clock::ShortDate(const LocalDateTime& t) {
  return native::ShortDate(t.Year, t.Month, t.Day);
}

int64_t Win32Clock::SuspendedSecondsSinceLastCall() {
  const uint64_t ticks = native::TickCount64();
  const uint64_t unbiased = native::UnbiasedInterruptTime();
  return TakeSleptSeconds(referenceGap_, ticks, unbiased);
}

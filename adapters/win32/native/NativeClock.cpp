/*
 * Reads the kernel32 clocks, copying SYSTEMTIME's fields into plain integers and passing both
 * counters on in their own units.
 */
#include "adapters/win32/native/NativeClock.h"

#include <windows.h>

namespace native {

LocalTime GetLocalTime() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::uint64_t TickCount64() { return ::GetTickCount64(); }

std::uint64_t UnbiasedInterruptTime() {
  ULONGLONG t = 0;
  ::QueryUnbiasedInterruptTime(&t);
  return t;
}

}  // namespace native

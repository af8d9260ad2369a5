#include "adapters/win32/native/NativeClock.h"

#include <windows.h>

namespace native {

LocalTime GetLocalTime() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::string ShortDate(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  char text[80] = {};
  const int n = ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, sizeof text);
  return n > 1 ? std::string(text, static_cast<size_t>(n - 1)) : std::string();
}

std::uint64_t TickCount64() { return ::GetTickCount64(); }

std::uint64_t UnbiasedInterruptTime() {
  ULONGLONG t = 0;
  ::QueryUnbiasedInterruptTime(&t);
  return t;
}

}  // namespace native

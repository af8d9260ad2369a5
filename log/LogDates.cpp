/*
 * Converts between calendar dates, day numbers and the texts the log uses. DayNumber and DateOfDay
 * undo each other, so callers can count and compare days as plain integers. ParseLogFileName reads
 * the date with ParseLogDateText, then checks it against what LogFileName would write, which
 * leaves each day one valid name. Both parsers set the caller's date only on success.
 */
#include "log/LogDates.h"

#include <cstdio>

// Days from and to civil dates by the usual era arithmetic: 400-year eras of
// 146097 days, years counted from March so that the leap day comes last.
int64_t DayNumber(const CivilDate& date) {
  // January and February belong to the year before, so 1970-01-01 is counted in 1969.
  const int64_t y = static_cast<int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t month = date.month;
  // Days before a month counted from March: March 0, April (153 + 2) / 5 = 31, May (306 + 2) / 5 =
  // 61.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(int64_t dayNumber) {
  const int64_t z = dayNumber + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing. The last day of an era, 146096, gives (146096 - 100 +
  // 4 - 1) / 365 = 399; undivided by this correction it would be year 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

bool IsCalendarDate(int year, int month, int day) {
  // The month must be checked before it is used as an index into kDays.
  if (month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

std::string LogDateText(const CivilDate& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%d", date.year, date.month, date.day);
  return buf;
}

std::string LogFileName(const CivilDate& date) { return "rs" + LogDateText(date) + ".log"; }

namespace {
// Reads count digits (at least one, at most max) from text at pos.
bool Digits(const char* text, size_t size, size_t& pos, size_t least, size_t most, int& value) {
  size_t n = 0;
  value = 0;
  // Stopping at most digits keeps value small and leaves a surplus digit for the caller to trip
  // over: in "20080-" the last 0 stands where the dash should be.
  while (pos < size && n < most && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++n;
  }
  return n >= least;
}
}  // namespace

bool ParseLogDateText(const char* text, size_t size, CivilDate& date) {
  size_t pos = 0;
  int year = 0, month = 0, day = 0;
  if (!Digits(text, size, pos, 4, 4, year) || pos >= size || text[pos++] != '-') return false;
  if (!Digits(text, size, pos, 2, 2, month) || pos >= size || text[pos++] != '-') return false;
  if (!Digits(text, size, pos, 1, 2, day) || pos != size) return false;
  if (!IsCalendarDate(year, month, day)) return false;
  date = {year, month, day};
  return true;
}

bool ParseLogFileName(const std::string& name, CivilDate& date) {
  if (name.size() < 2 + 8 + 4 || name.compare(0, 2, "rs") != 0 ||
      name.compare(name.size() - 4, 4, ".log") != 0)
    return false;
  CivilDate parsed;
  if (!ParseLogDateText(name.data() + 2, name.size() - 6, parsed)) return false;
  if (LogFileName(parsed) != name) return false;  // only the form the log writes
  date = parsed;
  return true;
}

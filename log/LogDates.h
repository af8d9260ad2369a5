#pragma once
// Calendar days as numbers, and the daily files' names: "rs" + the date as
// the log writes it (2007-11-11, 2008-01-5) + ".log".
#include <cstdint>
#include <string>

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01 (negative before), for any proleptic Gregorian date.
int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(int64_t dayNumber);
// Whether year, month and day name a day of the calendar.
bool IsCalendarDate(int year, int month, int day);

// The log's date text: "2008-01-5".
std::string LogDateText(const CivilDate& date);
// "rs2008-01-5.log".
std::string LogFileName(const CivilDate& date);
// The day a file name of that form names; false for any other name
// (also "rs2008-01-05.log", which the log never writes).
bool ParseLogFileName(const std::string& name, CivilDate& date);
// Reads a date text of the log's form (the day with or without a leading
// zero); false when text is no such date.
bool ParseLogDateText(const char* text, size_t size, CivilDate& date);

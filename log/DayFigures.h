#pragma once
// What the activity log's daily files tell about each day: the active time,
// the breaks, the pauses. The reader takes any bytes: a line that is no
// record is skipped and counted, never a failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "log/LogDates.h"
#include "platform/UserFiles.h"

struct DayFigures {
  CivilDate date;
  int64_t activeSeconds = 0;
  int breaksDue = 0;  // break screens shown
  int breaksTaken = 0;
  int breaksIgnored = 0;
  int breaksPostponed = 0;
  int naturalBreaks = 0;
  int microBreaks = 0;
  // The most active time between two breaks (taken or natural) that reached
  // into this day.
  int64_t longestStretch = 0;
  int64_t pausedSeconds = 0;
  int damagedLines = 0;  // lines of this day's file that are no record
  bool operator==(const DayFigures&) const = default;
};

// A local date and time as one number: day number * 86400 + seconds of the day.
using LocalStamp = int64_t;

class LogReader {
 public:
  // Figures for the days firstDay..lastDay (day numbers). now: the current
  // local time; when running is true, the periods the last record left open
  // (active, paused) go on until now, otherwise they end at the last record.
  LogReader(int64_t firstDay, int64_t lastDay, LocalStamp now, bool running);

  // The files, in the order of their days; each file in pieces.
  void BeginFile(int64_t fileDay);
  void Feed(const char* bytes, size_t size);
  void EndFile();
  std::vector<DayFigures> Finish();

  // The longest line that can be a record; longer ones are damaged.
  static constexpr size_t kLongestLine = 256;

 private:
  void Line(const char* text, size_t size);
  void Damaged();
  DayFigures* DayAt(LocalStamp t);
  void AddActive(LocalStamp from, LocalStamp to);
  void AddPaused(LocalStamp from, LocalStamp to);
  void EndActive(LocalStamp at);
  void EndAll(LocalStamp at);
  void BreakTaken(LocalStamp at);

  int64_t firstDay_, lastDay_;
  LocalStamp now_;
  bool running_;
  std::vector<DayFigures> days_;
  int64_t fileDay_ = 0;
  std::string pending_;   // the part of a line not yet ended
  bool overlong_ = false;  // the pending line is already too long
  bool seen_ = false;      // a record has been read
  LocalStamp last_ = 0;    // the time of the last record
  bool active_ = false;
  LocalStamp activeSince_ = 0;
  bool inBreak_ = false;
  bool activeBeforeBreak_ = false;
  bool paused_ = false;
  LocalStamp pausedSince_ = 0;
  int64_t stretch_ = 0;  // active seconds since the last break
};

// The figures of the days firstDay..lastDay from the daily files of the
// user's data folder (the day before firstDay is read too, for what it left
// open). Never fails: a missing file is a day without records.
std::vector<DayFigures> ReadDayFigures(IUserFiles& files, int64_t firstDay, int64_t lastDay,
                                       LocalStamp now, bool running);
// The first day that has a daily file in the folder; false when none has.
bool FirstRecordedDay(IUserFiles& files, int64_t& day);

// The figures as CSV: a header line, then one line per day, each ended by CR LF.
std::string FiguresCsv(const std::vector<DayFigures>& days);

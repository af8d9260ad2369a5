/*
 * Rebuilds each day's figures by replaying the log's records as a small state machine. Feed cuts
 * the bytes into lines; Line checks a record's form and then moves the state (active, paused, in a
 * break). A period is added to the days only when something ends it, and is split at midnight. The
 * state outlives each file, so files must come in the order of their days, each between BeginFile
 * and EndFile, and Finish closes what is still open. ReadDayFigures drives this over the user's
 * folder, and FiguresCsv prints the result.
 */
#include "log/DayFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/LogWords.h"

namespace {

constexpr int64_t kDay = 86400;
// An inactive period is recorded when the user has been idle for 16 seconds.
constexpr int64_t kInactiveAfter = 16;

// The text is a slice of a line with no terminating zero, so the lengths are compared before the
// bytes.
bool Is(const char* text, size_t size, const char* word) {
  return std::strlen(word) == size && std::memcmp(text, word, size) == 0;
}

// "HH:MM:SS", each part two digits, within a day.
bool ParseTime(const char* t, size_t size, int64_t& seconds) {
  if (size != 8 || t[2] != ':' || t[5] != ':') return false;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const char a = t[i * 3], b = t[i * 3 + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    parts[i] = (a - '0') * 10 + (b - '0');
  }
  // The largest time is 23:59:59, or 86399 seconds; 24:00:00 and a second of 60 are refused.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

// At pos: label, then a number of at least seven digits with an optional
// minus sign; pos moves past them.
bool Field(const char* t, size_t size, size_t& pos, const char* label) {
  const size_t n = std::strlen(label);
  // Needs pos <= size, as the subtraction is unsigned. On false pos may already have moved, so the
  // caller has to give up the line.
  if (size - pos < n || std::memcmp(t + pos, label, n) != 0) return false;
  pos += n;
  if (pos < size && t[pos] == '-') ++pos;
  size_t digits = 0;
  while (pos < size && t[pos] >= '0' && t[pos] <= '9') ++pos, ++digits;
  return digits >= 7;
}

}  // namespace

LogReader::LogReader(int64_t firstDay, int64_t lastDay, LocalStamp now, bool running)
    : firstDay_(firstDay), lastDay_(std::max(firstDay, lastDay)), now_(now), running_(running) {
  // Entry i is the day firstDay_ + i, which DayAt and Damaged rely on for their index. A lastDay
  // before firstDay was raised to it above, so one day is there at least.
  for (int64_t day = firstDay_; day <= lastDay_; ++day) {
    DayFigures figures;
    figures.date = DateOfDay(day);
    days_.push_back(figures);
  }
}

// Clears the line buffer only. The active, pause and break state stays, so that a period open at
// midnight goes on into the next file.
void LogReader::BeginFile(int64_t fileDay) {
  fileDay_ = fileDay;
  pending_.clear();
  overlong_ = false;
}

void LogReader::Feed(const char* bytes, size_t size) {
  size_t start = 0;
  while (start < size) {
    const void* found = std::memchr(bytes + start, '\n', size - start);
    const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
    const size_t piece = end - start;
    if (!overlong_) {
      // The one byte more is room for the CR before the line end. With 250 bytes pending, a piece
      // of 7 still fits (257), and a piece of 8 makes the line overlong.
      if (pending_.size() + piece > kLongestLine + 1) {
        overlong_ = true;  // no record: what follows up to its end is dropped
        pending_.clear();
      } else {
        pending_.append(bytes + start, piece);
      }
    }
    // The line goes on in the next piece; pending_ and overlong_ carry it over.
    if (!found) return;
    if (overlong_) Damaged();
    else Line(pending_.data(), pending_.size());
    pending_.clear();
    overlong_ = false;
    start = end + 1;
  }
}

void LogReader::EndFile() {
  // A last line without its line end (a write cut short) is read as it is.
  if (overlong_) Damaged();
  else if (!pending_.empty()) Line(pending_.data(), pending_.size());
  pending_.clear();
  overlong_ = false;
}

void LogReader::Damaged() {
  // Counted for the day of the file, as a damaged line may have no readable date. A file outside
  // the range, such as the one before firstDay_, counts nowhere.
  if (fileDay_ >= firstDay_ && fileDay_ <= lastDay_) ++days_[fileDay_ - firstDay_].damagedLines;
}

DayFigures* LogReader::DayAt(LocalStamp t) {
  // Division cuts toward zero, so negative times are shifted first to round down: -1 becomes
  // -86400 / 86400 = -1, the day before 1970-01-01, and not day 0.
  const int64_t day = (t >= 0 ? t : t - (kDay - 1)) / kDay;
  if (day < firstDay_ || day > lastDay_) return nullptr;
  return &days_[day - firstDay_];
}

void LogReader::AddActive(LocalStamp from, LocalStamp to) {
  // Each day gets its part of the period; the stretch grows with it.
  while (from < to) {
    const int64_t day = (from >= 0 ? from : from - (kDay - 1)) / kDay;
    const LocalStamp part = std::min(to, (day + 1) * kDay);
    // Grows for days outside the range too, so a stretch begun the day before counts in full.
    // Active from 23:50 to 00:20 with no earlier stretch gives the first day 600 seconds and the
    // second 1200, with a longest stretch of 1800 on the second.
    stretch_ += part - from;
    if (DayFigures* figures = DayAt(from)) {
      figures->activeSeconds += part - from;
      figures->longestStretch = std::max(figures->longestStretch, stretch_);
    }
    from = part;
  }
}

void LogReader::AddPaused(LocalStamp from, LocalStamp to) {
  while (from < to) {
    const int64_t day = (from >= 0 ? from : from - (kDay - 1)) / kDay;
    const LocalStamp part = std::min(to, (day + 1) * kDay);
    if (DayFigures* figures = DayAt(from)) figures->pausedSeconds += part - from;
    from = part;
  }
}

void LogReader::EndActive(LocalStamp at) {
  if (!active_) return;
  AddActive(activeSince_, at);
  active_ = false;
}

// The program closed, or stopped recording, at `at`: nothing stays open.
void LogReader::EndAll(LocalStamp at) {
  // Must run before stretch_ is cleared: it adds the last active part and updates the day's
  // longest stretch.
  EndActive(at);
  if (paused_) AddPaused(pausedSince_, at);
  paused_ = false;
  inBreak_ = false;
  activeBeforeBreak_ = false;
  stretch_ = 0;
}

void LogReader::BreakTaken(LocalStamp at) {
  // Active time before the break is counted up to it; a new stretch begins.
  if (active_) {
    // The user stays active, so the period is cut in two here. Otherwise the time before the break
    // would later be added to the new stretch.
    AddActive(activeSince_, at);
    activeSince_ = at;
  }
  stretch_ = 0;
}

void LogReader::Line(const char* text, size_t size) {
  if (size > 0 && text[size - 1] == '\r') --size;
  // date, blank, time, blank, status word, then its tail
  const char* blank = static_cast<const char*>(std::memchr(text, ' ', size));
  CivilDate date;
  if (!blank || !ParseLogDateText(text, static_cast<size_t>(blank - text), date)) return Damaged();
  size_t pos = static_cast<size_t>(blank - text) + 1;
  int64_t seconds = 0;
  // Eight characters of time and the blank after them make the 9; the length is tested before any
  // of them is read.
  if (size - pos < 9 || !ParseTime(text + pos, 8, seconds) || text[pos + 8] != ' ') return Damaged();
  pos += 9;
  const char* wordEnd = static_cast<const char*>(std::memchr(text + pos, ' ', size - pos));
  const size_t wordSize = wordEnd ? static_cast<size_t>(wordEnd - (text + pos)) : size - pos;
  if (wordSize == 0) return Damaged();
  const char* word = text + pos;
  pos += wordSize;
  const bool hasTail = pos < size;

  bool known = true;
  if (Is(word, wordSize, logword::kActive)) {
    if (!Field(text, size, pos, " INACTIVE_TIME: ") || pos != size) return Damaged();
  } else if (Is(word, wordSize, logword::kInactive)) {
    // After the two numbers at least one character must follow the seven of " PERC: "; what it is
    // does not matter.
    if (!Field(text, size, pos, " _ACTIVE_TIME_: ") || !Field(text, size, pos, " ACTIVESECONDS: ") ||
        size - pos < 8 || std::memcmp(text + pos, " PERC: ", 7) != 0)
      return Damaged();
  } else {
    static const char* const kPlain[] = {
        logword::kProgramClose, logword::kProgramStart, logword::kRecordStarts,
        logword::kRecordEnds,   logword::kBreakShown,   logword::kBreakTaken,
        logword::kBreakIgnored, logword::kBreakPostponed, logword::kNaturalBreak,
        logword::kMicroBreak,   logword::kPauseBegins,  logword::kPauseEnds};
    known = std::any_of(std::begin(kPlain), std::end(kPlain),
                        [&](const char* w) { return Is(word, wordSize, w); });
    if (known && hasTail) return Damaged();
  }
  if (!known) return;  // a word of another version: no damage, nothing to count

  // A clock set back never makes a period negative.
  const LocalStamp t = std::max(DayNumber(date) * kDay + seconds, seen_ ? last_ : LocalStamp{0});
  // Taken before last_ moves on, because a start record closes the earlier run at its last sign of
  // life. If that was 18:00 and the program starts at 09:00 the next day, the night is not
  // counted.
  const LocalStamp previous = seen_ ? last_ : t;
  seen_ = true;
  last_ = t;
  DayFigures* day = DayAt(t);
  // For a day outside the range nothing is counted, but the state below still changes, which is
  // how the day before firstDay_ hands over its open periods.
  const auto count = [day](int DayFigures::*figure) {
    if (day) ++(day->*figure);
  };

  if (Is(word, wordSize, logword::kActive)) {
    // During a break the record only changes what the user returns to, so time at the break screen
    // is not active time. A repeated active record keeps the earlier start.
    if (inBreak_) activeBeforeBreak_ = true;
    else if (!active_) active_ = true, activeSince_ = t;
  } else if (Is(word, wordSize, logword::kInactive)) {
    // Outside a break, active since 10:00:00 and inactive at 10:05:16 gives 300 seconds. The max
    // keeps the end from falling before the start when the period was shorter than 16 seconds.
    if (inBreak_) activeBeforeBreak_ = false;
    // The last 16 seconds before the record were idle already.
    else EndActive(std::max(activeSince_, t - kInactiveAfter));
  } else if (Is(word, wordSize, logword::kProgramStart) ||
             Is(word, wordSize, logword::kRecordStarts)) {
    // Whatever the previous run left open ended when it stopped writing.
    EndAll(previous);
  } else if (Is(word, wordSize, logword::kProgramClose) ||
             Is(word, wordSize, logword::kRecordEnds)) {
    EndAll(t);
  } else if (Is(word, wordSize, logword::kBreakShown)) {
    count(&DayFigures::breaksDue);
    if (!inBreak_) {
      // Has to be read before EndActive clears active_. A second break screen record skips this
      // block, or it would overwrite the remembered state with false.
      activeBeforeBreak_ = active_;
      EndActive(t);
      inBreak_ = true;
    }
  } else if (Is(word, wordSize, logword::kBreakTaken) ||
             Is(word, wordSize, logword::kBreakIgnored) ||
             Is(word, wordSize, logword::kBreakPostponed)) {
    // Only a break taken resets the stretch. With 50 active minutes before a postponed break and
    // 10 after it, the stretch is 60 minutes.
    if (Is(word, wordSize, logword::kBreakTaken)) {
      count(&DayFigures::breaksTaken);
      stretch_ = 0;
    } else {
      count(Is(word, wordSize, logword::kBreakIgnored) ? &DayFigures::breaksIgnored
                                                       : &DayFigures::breaksPostponed);
    }
    // Back from the break screen as the user was before it.
    if (inBreak_ && activeBeforeBreak_) active_ = true, activeSince_ = t;
    inBreak_ = false;
    activeBeforeBreak_ = false;
  } else if (Is(word, wordSize, logword::kNaturalBreak)) {
    count(&DayFigures::naturalBreaks);
    BreakTaken(t);
  } else if (Is(word, wordSize, logword::kMicroBreak)) {
    count(&DayFigures::microBreaks);
  } else if (Is(word, wordSize, logword::kPauseBegins)) {
    if (!paused_) paused_ = true, pausedSince_ = t;
  } else if (Is(word, wordSize, logword::kPauseEnds)) {
    if (paused_) AddPaused(pausedSince_, t);
    paused_ = false;
  }
}

std::vector<DayFigures> LogReader::Finish() {
  // The last record can lie after now_ when the clock was set back; the later of the two is used.
  const LocalStamp end = running_ ? std::max(now_, last_) : last_;
  if (seen_) {
    EndActive(end);
    if (paused_) AddPaused(pausedSince_, end);
    paused_ = false;
  }
  return days_;
}

std::vector<DayFigures> ReadDayFigures(IUserFiles& files, int64_t firstDay, int64_t lastDay,
                                       LocalStamp now, bool running) {
  LogReader reader(firstDay, lastDay, now, running);
  // The names the folder holds, so that a day without a file costs no open.
  std::vector<int64_t> present;
  try {
    for (const std::string& name : files.DataFileNames()) {
      CivilDate date;
      if (!ParseLogFileName(name, date)) continue;
      const int64_t day = DayNumber(date);
      if (day >= firstDay - 1 && day <= lastDay) present.push_back(day);
    }
  } catch (...) {
    return reader.Finish();  // a folder that cannot be listed: no records
  }
  // Line never lets time run backwards, so a newer file read first would push all older records up
  // to its last time.
  std::sort(present.begin(), present.end());
  for (const int64_t day : present) {
    reader.BeginFile(day);
    try {
      files.ReadDataFile(LogFileName(DateOfDay(day)),
                         [&reader](const char* bytes, size_t size) { reader.Feed(bytes, size); });
    } catch (...) {
      // a file that breaks off is read as far as it goes
    }
    // Also needed after a read that failed, so that the unfinished line is dealt with in its own
    // file.
    reader.EndFile();
  }
  return reader.Finish();
}

bool FirstRecordedDay(IUserFiles& files, int64_t& day) {
  bool found = false;
  try {
    for (const std::string& name : files.DataFileNames()) {
      CivilDate date;
      if (!ParseLogFileName(name, date)) continue;
      const int64_t number = DayNumber(date);
      // The names may come in any order, so the smallest number is kept; day stays untouched when
      // no name fits.
      if (!found || number < day) day = number;
      found = true;
    }
  } catch (...) {
    return false;
  }
  return found;
}

std::string FiguresCsv(const std::vector<DayFigures>& days) {
  std::string csv =
      "date,active_seconds,breaks_due,breaks_taken,breaks_ignored,breaks_postponed,"
      "natural_breaks,microbreaks,longest_stretch_seconds,paused_seconds,damaged_lines\r\n";
  for (const DayFigures& d : days) {
    char line[256];
    // The values must stay in the order of the header line. The day has two digits here, unlike in
    // the log's own dates. The casts are there because int64_t need not be long long, which %lld
    // expects.
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%lld,%d,%d,%d,%d,%d,%d,%lld,%lld,%d\r\n",
                  d.date.year, d.date.month, d.date.day, static_cast<long long>(d.activeSeconds),
                  d.breaksDue, d.breaksTaken, d.breaksIgnored, d.breaksPostponed, d.naturalBreaks,
                  d.microBreaks, static_cast<long long>(d.longestStretch),
                  static_cast<long long>(d.pausedSeconds), d.damagedLines);
    csv += line;
  }
  return csv;
}

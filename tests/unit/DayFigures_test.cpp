// The reader of the daily activity files: per-day figures from small log
// fixtures, damaged lines skipped and counted; and the CSV of the figures.
#include "log/DayFigures.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/FakeRuntime.h"
#include "fakes/FakeUserFiles.h"

void PrintTo(const DayFigures& d, std::ostream* os) {
  *os << LogDateText(d.date) << " active " << d.activeSeconds << " due " << d.breaksDue
      << " taken " << d.breaksTaken << " ignored " << d.breaksIgnored << " postponed "
      << d.breaksPostponed << " natural " << d.naturalBreaks << " micro " << d.microBreaks
      << " longest " << d.longestStretch << " paused " << d.pausedSeconds << " damaged "
      << d.damagedLines;
}

namespace {

constexpr CivilDate kJan1{2027, 1, 1}, kJan2{2027, 1, 2};

// Lines joined with CR LF, each ended by it.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

LocalStamp At(const CivilDate& date, int h, int m, int s) {
  return DayNumber(date) * 86400 + h * 3600 + m * 60 + s;
}

}  // namespace

TEST(DayFigures, FiguresOfEachFixture) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // by file name
    CivilDate first, last;
    LocalStamp now;
    bool running;
    std::vector<DayFigures> expected;
  };
  const std::string oneDay = Lines({
      "2027-01-2 09:00:00 PROGRAM__START",
      "2027-01-2 09:00:05 _STATE_ACTIVE_ INACTIVE_TIME: 0000021",
      "2027-01-2 09:50:05 BREAK____SHOWN",
      "2027-01-2 09:55:05 BREAK____TAKEN",
      "2027-01-2 10:40:05 BREAK____SHOWN",
      "2027-01-2 10:40:10 BREAK__IGNORED",
      "2027-01-2 10:45:00 BREAK____SHOWN",
      "2027-01-2 10:45:04 BREAK_POSTPONE",
      "2027-01-2 10:50:00 MICROBREAK____",
      "2027-01-2 11:00:16 STATE_INACTIVE _ACTIVE_TIME_: 0001206 ACTIVESECONDS: 0001100 PERC: 91.21%",
      "2027-01-2 11:05:16 NATURAL__BREAK",
      "2027-01-2 11:30:00 _STATE_ACTIVE_ INACTIVE_TIME: 0001500",
      "2027-01-2 12:00:00 PROGRAM__CLOSE",
  });
  const std::string beforeMidnight = Lines({
      "2027-01-1 23:00:00 PROGRAM__START",
      "2027-01-1 23:30:00 _STATE_ACTIVE_ INACTIVE_TIME: 0001816",
  });
  const std::string afterMidnight = Lines({
      "2027-01-2 00:30:16 STATE_INACTIVE _ACTIVE_TIME_: 0003616 ACTIVESECONDS: 0003500 PERC: 96.79%",
      "2027-01-2 00:40:00 PROGRAM__CLOSE",
  });
  const std::string damaged =
      Lines({
          "2027-01-2 09:00:00 PROGRAM__START",
          "garbage",
          "2027-01-2 25:00:00 BREAK____SHOWN",               // no such hour
          "2027-01-2 09:10:00 BREAK____TAKEN and more",      // a tail where none belongs
          "2027-01-2 09:20:00 _STATE_ACTIVE_ INACTIVE_TIME: 12",  // not seven digits
          "2027-13-2 09:00:00 MICROBREAK____",               // no such month
          std::string("2027-01-2 09:\0\0:00 MICROBREAK____", 34),
          std::string(300, 'x'),                              // far longer than a record
          "",
          "2027-01-2 09:30:00 LATER_VERSION_WORD",           // a record of another version
          "2027-01-2 09:30:00 MICROBREAK____",
          "2027-01-2 09:40:00 _STATE_ACTIVE_ INACTIVE_TIME: 0000616",
          "2027-01-2 09:50:16 STATE_INACTIVE _ACTIVE_TIME_: 0000616 ACTIVESECONDS: 0000600 PERC: 97.40%",
      }) +
      "2027-01-2 09:51";  // a write cut short
  const std::string pause = Lines({
      "2027-01-2 13:00:00 PROGRAM__START",
      "2027-01-2 13:00:01 _STATE_ACTIVE_ INACTIVE_TIME: 0000017",
      "2027-01-2 13:10:00 PAUSE___BEGINS",
      "2027-01-2 14:10:00 PAUSE_____ENDS",
      "2027-01-2 14:20:01 STATE_INACTIVE _ACTIVE_TIME_: 0000601 ACTIVESECONDS: 0000590 PERC: 98.17%",
      "2027-01-2 14:30:00 PAUSE___BEGINS",
      "2027-01-2 15:00:00 PROGRAM__CLOSE",
  });
  const std::string open = Lines({
      "2027-01-2 09:00:00 PROGRAM__START",
      "2027-01-2 09:30:00 _STATE_ACTIVE_ INACTIVE_TIME: 0001816",
      "2027-01-2 09:40:00 MICROBREAK____",
  });
  const std::string crashed = open + Lines({"2027-01-2 12:00:00 PROGRAM__START"});
  const std::string clockBack = Lines({
      "2027-01-2 10:00:00 _STATE_ACTIVE_ INACTIVE_TIME: 0000016",
      "2027-01-2 09:00:00 STATE_INACTIVE _ACTIVE_TIME_: -0003600 ACTIVESECONDS: 0000000 PERC: 0.00%",
  });

  const Case cases[] = {
      {"one day", {{"rs2027-01-2.log", oneDay}}, kJan2, kJan2, 0, false,
       {{.date = kJan2, .activeSeconds = 3000 + 2700 + 290 + 896 + 1800, .breaksDue = 3,
         .breaksTaken = 1, .breaksIgnored = 1, .breaksPostponed = 1, .naturalBreaks = 1,
         .microBreaks = 1, .longestStretch = 2700 + 290 + 896}}},
      {"across midnight, both days",
       {{"rs2027-01-1.log", beforeMidnight}, {"rs2027-01-2.log", afterMidnight}}, kJan1, kJan2, 0,
       false,
       {{.date = kJan1, .activeSeconds = 1800, .longestStretch = 1800},
        {.date = kJan2, .activeSeconds = 1800, .longestStretch = 3600}}},
      {"across midnight, the second day alone",
       {{"rs2027-01-1.log", beforeMidnight}, {"rs2027-01-2.log", afterMidnight}}, kJan2, kJan2, 0,
       false, {{.date = kJan2, .activeSeconds = 1800, .longestStretch = 3600}}},
      {"damaged lines", {{"rs2027-01-2.log", damaged}}, kJan2, kJan2, 0, false,
       {{.date = kJan2, .activeSeconds = 600, .microBreaks = 1, .longestStretch = 600,
         .damagedLines = 9}}},
      {"a pause", {{"rs2027-01-2.log", pause}}, kJan2, kJan2, 0, false,
       {{.date = kJan2, .activeSeconds = 4784, .longestStretch = 4784, .pausedSeconds = 5400}}},
      {"still active while the program runs", {{"rs2027-01-2.log", open}}, kJan2, kJan2,
       At(kJan2, 10, 0, 0), true,
       {{.date = kJan2, .activeSeconds = 1800, .microBreaks = 1, .longestStretch = 1800}}},
      {"open at the last record when not running", {{"rs2027-01-2.log", open}}, kJan2, kJan2,
       At(kJan2, 10, 0, 0), false,
       {{.date = kJan2, .activeSeconds = 600, .microBreaks = 1, .longestStretch = 600}}},
      {"a run that ended without its close", {{"rs2027-01-2.log", crashed}}, kJan2, kJan2,
       At(kJan2, 13, 0, 0), true,
       {{.date = kJan2, .activeSeconds = 600, .microBreaks = 1, .longestStretch = 600}}},
      {"the clock set back", {{"rs2027-01-2.log", clockBack}}, kJan2, kJan2, 0, false,
       {{.date = kJan2}}},
      {"no files, and files of other names",
       {{"rs2027-01-02.log", oneDay}, {"notes.txt", oneDay}}, kJan1, kJan2, 0, false,
       {{.date = kJan1}, {.date = kJan2}}},
  };
  for (const Case& c : cases) {
    FakeRuntime runtime;
    FakeUserFiles files(runtime);
    for (const auto& [name, bytes] : c.files) files.File(name) = bytes;
    EXPECT_EQ(ReadDayFigures(files, DayNumber(c.first), DayNumber(c.last), c.now, c.running),
              c.expected)
        << c.name;
  }
}

TEST(DayFigures, AnyLineLengthAndPieceSize) {
  // A line far longer than any record, fed in one piece or byte by byte,
  // counts once and costs no more memory than a record.
  const std::string text = std::string(1 << 20, 'y') + "\r\n" +
                           "2027-01-2 08:00:00 MICROBREAK____\r\n";
  for (size_t piece : {text.size(), size_t{1}, size_t{4096}}) {
    LogReader reader(DayNumber(kJan2), DayNumber(kJan2), 0, false);
    reader.BeginFile(DayNumber(kJan2));
    for (size_t at = 0; at < text.size(); at += piece)
      reader.Feed(text.data() + at, std::min(piece, text.size() - at));
    reader.EndFile();
    const std::vector<DayFigures> days = reader.Finish();
    EXPECT_EQ(days[0].damagedLines, 1) << piece;
    EXPECT_EQ(days[0].microBreaks, 1) << piece;
  }
}

TEST(DayFigures, CsvHasAHeaderAndALinePerDay) {
  const std::vector<DayFigures> days = {
      {.date = kJan1},
      {.date = kJan2, .activeSeconds = 8690, .breaksDue = 3, .breaksTaken = 1, .breaksIgnored = 1,
       .breaksPostponed = 1, .naturalBreaks = 1, .microBreaks = 2, .longestStretch = 3886,
       .pausedSeconds = 60, .damagedLines = 4}};
  EXPECT_EQ(FiguresCsv(days),
            "date,active_seconds,breaks_due,breaks_taken,breaks_ignored,breaks_postponed,"
            "natural_breaks,microbreaks,longest_stretch_seconds,paused_seconds,damaged_lines\r\n"
            "2027-01-01,0,0,0,0,0,0,0,0,0,0\r\n"
            "2027-01-02,8690,3,1,1,1,1,2,3886,60,4\r\n");
}

TEST(DayFigures, DayNumbersAndFileNames) {
  struct Case {
    CivilDate date;
    int64_t number;
    const char* name;
  };
  const Case cases[] = {{{1970, 1, 1}, 0, "rs1970-01-1.log"},
                        {{2000, 2, 29}, 11016, "rs2000-02-29.log"},
                        {{2008, 1, 5}, 13883, "rs2008-01-5.log"},
                        {{1969, 12, 31}, -1, "rs1969-12-31.log"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumber(c.date), c.number) << c.name;
    EXPECT_EQ(DateOfDay(c.number), c.date) << c.name;
    EXPECT_EQ(LogFileName(c.date), c.name);
    CivilDate parsed;
    EXPECT_TRUE(ParseLogFileName(c.name, parsed));
    EXPECT_EQ(parsed, c.date);
  }
  for (const char* other : {"rs2008-01-05.log", "rs2007-02-29.log", "rs2008-1-5.log", "rs2008-01-5.log~",
                            "xs2008-01-5.log", "rs.log", ""}) {
    CivilDate parsed;
    EXPECT_FALSE(ParseLogFileName(other, parsed)) << other;
  }
}

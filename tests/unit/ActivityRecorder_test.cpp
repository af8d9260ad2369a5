// The record of the user's days: what the monitor and the pause make the
// daily file hold, byte for byte; nothing while it is off; old files
// removed at start; and the statistics window's figures and export.
#include "log/ActivityRecorder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeInput.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "fakes/FakeTray.h"
#include "fakes/FakeUserFiles.h"
#include "log/LogWords.h"
#include "monitor/Monitor.h"
#include "monitor/modGlobals.h"
#include "settings/FeatureStore.h"
#include "ui/main/RecordMenu.h"
#include "ui/stats/StatsTexts.h"
#include "ui/stats/frmStatistics.h"

namespace {

// The key under which the switch for the record is stored; the menu test reads it back from here.
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";
// The daily file for the date SetUp puts on the clock. The month has two digits, but the day has
// no leading zero.
const char* const kToday = "rs2027-01-2.log";

struct Window : IMonitorWindow {
  FakeWindow form;
  FakeControl label1{"0", 0, 0, 1, 1}, lblBreak_{"0", 0, 0, 1, 1}, lblMicro{"0", 0, 0, 1, 1};
  IWindow& Form() override { return form; }
  IControl& Label1() override { return label1; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro; }
};

// Each break screen ends as the next outcome in the list (taken when none).
struct Breaks : IBreakWindows {
  std::vector<BreakOutcome> outcomes;
  // Returns at once instead of running a screen. On an Ignore it sets the countdown to
  // g_IgnoreTime itself, which puts the next break 100 seconds away; the other outcomes leave the
  // countdown untouched.
  BreakOutcome ShowPauzeModal(const BreakScreenChoices&) override {
    if (outcomes.empty()) return BreakOutcome::Taken;
    const BreakOutcome next = outcomes.front();
    outcomes.erase(outcomes.begin());
    if (next == BreakOutcome::Ignored) modGlobals.g_SecondsToBreak = modGlobals.g_IgnoreTime;
    return next;
  }
  void ShowMicroPauzeModal() override {}
};

class ActivityRecordTest : public ::testing::Test {
 protected:
  // The globals are shared by all tests, so each test starts by setting them again. A break is due
  // after 3 seconds and the microbreaks are off, which lets a test reach breaks within a few
  // ticks.
  void SetUp() override {
    SetDefaultSettings();
    GlobalsRecord& g = modGlobals;
    g.g_TijdTotPauze = g.g_SecondsToBreak = 3;
    g.g_MinimumPauze = 30;
    g.g_IgnoreTime = 100;
    g.g_MicroPauzeTijd = g.g_SecondsToMicroBreak = 0;
    clock.now = {2027, 1, 2, 9, 0, 0};
    monitor.SetRecord(&recorder);
  }
  // The switch has to be in the registry before Load reads it. When off, nothing is stored at all,
  // so the recorder meets a missing value rather than a stored "0".
  void Start(bool on) {
    if (on) SaveFeatureFlag(registry, kKeepRecordValue, true);
    recorder.Load(false);
    monitor.StartStep();
  }
  // One second later, one timer event; with input when active.
  void Tick(bool active) {
    // The second is added to the time in seconds and turned back into a date and time, so minutes
    // and hours roll over properly.
    clock.now = clock.At(clock.ToSeconds(clock.now) + 1);
    if (active) input.cursor.x += 1;
    toolkit.timers.at(0)->Fire();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    const std::string& text = files.File(kToday);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      // Only text closed by a line end counts as a line; a tail without one is left out.
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  std::vector<std::string> Words() {
    std::vector<std::string> words;
    // The date "2027-01-2" takes 9 characters, so the search from position 10 skips the space
    // after it and finds the one after the time, at 18. The word is the 14 characters from 19.
    // This holds for a day of one digit, as in these tests.
    for (const std::string& line : Lines()) words.push_back(line.substr(line.find(' ', 10) + 1, 14));
    return words;
  }

  FakeToolkit toolkit;
  Window window;
  FakeTray tray;
  Breaks breaks;
  FakeInput input;
  FakeClock clock;
  FakeRegistry registry;
  FakeRuntime runtime;
  FakeUserFiles files{runtime};
  // The recorder and the monitor take the fakes above by constructor, so these must be declared
  // first; the monitor, declared last, is also destroyed first.
  ActivityRecorder recorder{registry, runtime, clock, toolkit, files};
  Monitor monitor{toolkit, window, tray, breaks, input, clock};
};

}  // namespace

// Follows one day through the monitor and compares both the order of the words and the form of the
// lines. The idle stretch of 40 ticks is longer than the minimum break of 30, so it is long enough
// to count as a natural break.
TEST_F(ActivityRecordTest, ADayOfBreaksInTheLogsForm) {
  Start(true);
  breaks.outcomes = {BreakOutcome::Taken, BreakOutcome::Ignored};
  for (int i = 0; i < 8; ++i) Tick(true);  // two breaks come and go
  for (int i = 0; i < 3; ++i) Tick(true);
  for (int i = 0; i < 40; ++i) Tick(false);  // inactive, then a natural break, told once
  recorder.PauseChanged(true);
  recorder.PauseChanged(true);  // still the same pause
  int32_t atClose = 0;
  monitor.LogInactivityStart(atClose);  // the user is inactive already: nothing
  monitor.LogProgramClose();

  EXPECT_EQ(Words(), (std::vector<std::string>{
                         logword::kProgramStart, logword::kActive, logword::kBreakShown,
                         logword::kBreakTaken, logword::kBreakShown, logword::kBreakIgnored,
                         logword::kInactive, logword::kNaturalBreak, logword::kPauseBegins,
                         logword::kProgramClose}));
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[0], "2027-01-2 09:00:00 PROGRAM__START");
  EXPECT_EQ(lines[1], "2027-01-2 09:00:01 _STATE_ACTIVE_ INACTIVE_TIME: 0000017");
  // Three seconds with input after the Ignore, then 16 idle ones.
  EXPECT_TRUE(std::regex_match(lines[6], std::regex("2027-01-2 09:00:\\d\\d STATE_INACTIVE "
                                                    "_ACTIVE_TIME_: 0000019 ACTIVESECONDS: "
                                                    "0000003 PERC: 15\\.79%")))
      << lines[6];
  for (size_t i : {2, 3, 4, 5, 7, 8, 9})
    EXPECT_TRUE(std::regex_match(lines[i], std::regex("2027-01-2 \\d\\d:\\d\\d:\\d\\d [A-Z_]{14}")))
        << lines[i];
  EXPECT_GT(files.folderMade, 0);  // made again before each write
  // No message box appeared, so no failure was reported to the user along the way.
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(ActivityRecordTest, AMicrobreakShownIsOneRecord) {
  // Overrides SetUp before Start runs: 1000 seconds keeps the long break out of the way, and the
  // microbreak comes on the second tick.
  modGlobals.g_TijdTotPauze = modGlobals.g_SecondsToBreak = 1000;
  modGlobals.g_MicroPauzeTijd = modGlobals.g_SecondsToMicroBreak = 2;
  Start(true);
  Tick(true);
  Tick(true);
  EXPECT_EQ(Words(), (std::vector<std::string>{logword::kProgramStart, logword::kActive,
                                               logword::kMicroBreak}));
}

TEST_F(ActivityRecordTest, OffWritesNothing) {
  Start(false);
  breaks.outcomes = {BreakOutcome::Ignored};
  // Eight active ticks bring a break, and the 32 idle ones pass the minimum break of 30, so the
  // kinds of events that would give records do occur while the record is off.
  for (int i = 0; i < 40; ++i) Tick(i < 8);
  recorder.PauseChanged(true);
  monitor.LogProgramClose();
  EXPECT_FALSE(recorder.On());
  EXPECT_TRUE(runtime.files.empty());
  EXPECT_EQ(files.folderMade, 0);
}

TEST_F(ActivityRecordTest, SwitchedOnAndOffFromTheMenuWhileRunning) {
  struct MenuView : IRecordMenuView {
    IRecordMenuEvents* events = nullptr;
    bool checked = false;
    void SetRecordEvents(IRecordMenuEvents* e) override { events = e; }
    void SetKeepRecordChecked(bool c) override { checked = c; }
  } view;
  Start(false);
  RecordMenu menu(view, recorder, monitor, {});
  // The recorder has to know the user's state even while it is off: when it is switched on below,
  // the start of the record is followed at once by the active state.
  Tick(true);  // the user is active before the record begins
  EXPECT_TRUE(runtime.files.empty());
  view.events->mnuKeepRecord_Click(true);
  EXPECT_TRUE(view.checked);
  // The stored data includes the closing zero byte, so "-1" is three bytes. The explicit length
  // takes in the terminator of the literal.
  EXPECT_EQ(registry.Value(kKey, kKeepRecordValue)->data, std::string("-1", 3));
  Tick(true);  // still active: no second record of it
  recorder.PauseChanged(true);
  recorder.PauseChanged(false);
  view.events->mnuKeepRecord_Click(false);
  EXPECT_FALSE(view.checked);
  EXPECT_EQ(registry.Value(kKey, kKeepRecordValue)->data, std::string("0", 2));
  Tick(true);
  // The earlier pause ended before the switch went off, so this is a real change of state, and
  // still nothing may follow the end of the record.
  recorder.PauseChanged(true);
  monitor.LogProgramClose();
  EXPECT_EQ(Words(), (std::vector<std::string>{logword::kRecordStarts, logword::kActive,
                                               logword::kPauseBegins, logword::kPauseEnds,
                                               logword::kRecordEnds}));
}

// The clock stands at 2 January 2027. The file of 1 January 2026 goes, while that of 2 January
// 2026, exactly a year old, stays. "rs2019-07-04.log" also stays: its day has a leading zero,
// which is not the form of the daily names.
TEST_F(ActivityRecordTest, FilesOlderThanAYearAreRemovedAtStart) {
  for (const char* name : {"rs2026-01-1.log", "rs2026-01-2.log", "rs2019-07-14.log",
                           "rs2019-07-04.log", "notes.txt", kToday})
    files.File(name) = "x\r\n";
  recorder.RemoveOldFiles();
  std::vector<std::string> left = files.DataFileNames();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "rs2019-07-04.log", "rs2026-01-2.log",
                                            kToday}));
}

namespace {

struct StatsView : IStatisticsView {
  FakeWindow form;
  std::map<StatsRow, std::string> figures;
  // Starts as a text the form would not write, so a note that was set to empty can be told from
  // one that was never set.
  std::string note = "?";
  std::vector<DayFigures> chart;
  int range = 0;
  // Empty stands for a cancelled dialog.
  std::string answer;  // the path the save dialog returns
  std::vector<std::string> asked;
  IStatisticsEvents* events = nullptr;
  IWindow& Form() override { return form; }
  void SetEvents(IStatisticsEvents* e) override { events = e; }
  void SetFigure(StatsRow row, const std::string& value) override { figures[row] = value; }
  void SetNote(const std::string& text) override { note = text; }
  void SetChartDays(const std::vector<DayFigures>& days) override { chart = days; }
  void SetRange(int days) override { range = days; }
  std::string AskSavePath(const std::string& title, const std::string& name) override {
    asked.push_back(title + " " + name);
    return answer;
  }
};

}  // namespace

TEST(Statistics, TodaysFiguresChartAndExport) {
  FakeRuntime runtime;
  FakeUserFiles files(runtime);
  FakeClock clock;
  FakeToolkit toolkit;
  clock.now = {2027, 1, 2, 12, 30, 0};
  files.File("rs2026-12-30.log") = "2026-12-30 10:00:00 MICROBREAK____\r\n";
  files.File(kToday) =
      "2027-01-2 09:00:00 PROGRAM__START\r\n"
      "2027-01-2 09:00:05 _STATE_ACTIVE_ INACTIVE_TIME: 0000021\r\n"
      "2027-01-2 09:50:05 BREAK____SHOWN\r\n"
      "2027-01-2 09:55:05 BREAK____TAKEN\r\n"
      "2027-01-2 10:40:05 BREAK____SHOWN\r\n"
      "2027-01-2 10:40:10 BREAK__IGNORED\r\n"
      "2027-01-2 11:00:16 STATE_INACTIVE _ACTIVE_TIME_: 0001206 ACTIVESECONDS: 0001100 PERC: 91.21%\r\n"
      "2027-01-2 11:05:16 NATURAL__BREAK\r\n"
      "damaged\r\n"
      "2027-01-2 12:00:00 _STATE_ACTIVE_ INACTIVE_TIME: 0003300\r\n";
  StatsView view;
  {
    // The form lives in its own block so that its destructor runs before the check that the view
    // no longer holds an events pointer.
    frmStatistics form(view, files, clock, toolkit, /*recording=*/true);
    EXPECT_EQ(view.form.Caption(), "Statistics");
    // Active until now: 50 min, 45 min, 20 min less 10 s, and the last 30 min.
    const std::map<StatsRow, std::string> expected = {
        {StatsRow::Active, "02:24:50"}, {StatsRow::Due, "2"},       {StatsRow::Taken, "1"},
        {StatsRow::Ignored, "1"},       {StatsRow::Postponed, "0"}, {StatsRow::Natural, "1"},
        {StatsRow::Micro, "0"},         {StatsRow::Longest, "01:04:50"}};
    // The third period runs from the Ignore at 10:40:10 to 11:00:00, 16 seconds before the
    // inactive record, which is 19:50. The total is 50:00 + 45:00 + 19:50 + 30:00 = 02:24:50. An
    // ignored break does not end the longest stretch: 45:00 + 19:50 = 01:04:50.
    EXPECT_EQ(view.figures, expected);
    EXPECT_EQ(view.note, std::string(statstext::kDamagedLines) + "1");
    ASSERT_EQ(view.chart.size(), 7u);
    EXPECT_EQ(view.chart.back().date, (CivilDate{2027, 1, 2}));
    EXPECT_EQ(view.range, 7);
    view.events->cmdDays_Click(30);
    ASSERT_EQ(view.chart.size(), 30u);
    // The 30 days end today, so index 29 is 2 January, 28 is 1 January, 27 is 31 December and 26
    // is 30 December.
    EXPECT_EQ(view.chart[26].microBreaks, 1);  // 2026-12-30
    EXPECT_EQ(view.range, 30);

    view.events->cmdExport_Click();  // cancelled: nothing saved
    EXPECT_TRUE(files.saved.empty());
    view.answer = "/home/user/days.csv";
    view.events->cmdExport_Click();
    const std::string csv = files.saved.at("/home/user/days.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")).substr(0, 20), "date,active_seconds,");
    EXPECT_NE(csv.find("\r\n2026-12-30,0,0,0,0,0,0,1,0,0,0\r\n2026-12-31,"), std::string::npos);
    // The export gives durations in seconds: 02:24:50 is 8690 and 01:04:50 is 3890. Its dates have
    // two-digit days, unlike those in the daily files.
    EXPECT_NE(csv.find("\r\n2027-01-02,8690,2,1,1,0,1,0,3890,0,1\r\n"), std::string::npos);
    // One header and four days, from the first daily file on 30 December up to today. Days without
    // a file get a row too, and the range of 30 chosen above does not add any.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 4);
    files.saveFailure = "disk full";
    view.events->cmdExport_Click();
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].prompt, "The statistics could not be saved: disk full");
    EXPECT_EQ(view.asked.front(), "Export statistics rsitempolino-statistics.csv");
  }
  EXPECT_EQ(view.events, nullptr);

  StatsView off;
  frmStatistics form(off, files, clock, toolkit, /*recording=*/false);
  EXPECT_EQ(off.note, "Recording is off: choose \"Keep a record of activity and breaks\" in the menu.");
  // With recording off, the period opened at 12:00:00 adds nothing, so the last 30 minutes drop
  // out: 02:24:50 - 00:30:00 = 01:54:50.
  EXPECT_EQ(off.figures[StatsRow::Active], "01:54:50");  // open period ends at its record
}

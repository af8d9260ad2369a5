/*
 * Checks the daily log against real files: WriteLog appends one line to the file named after the
 * clock's date, and some statuses add the span since the last good write. The fixture gives each
 * test its own temporary folder through FolderRuntime and a clock that the test moves by hand. The
 * clock must be set before a clsLog is built, because the creation time serves as the first
 * last-written time. A failed append ends in a message box, while a failed span computation
 * reaches the caller.
 */
#include "log/clsLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fakes/FakeClock.h"
#include "fakes/FakeToolkit.h"
#include "fakes/TempFolder.h"
#include "platform/Failure.h"

namespace fs = std::filesystem;

namespace {
// A runtime whose executable lives in a folder the test chooses, with real
// appending and a fixed two-decimal percentage; records the ratios it formats.
class FolderRuntime : public IRuntime {
 public:
  std::string AppPath() override { return folder; }
  std::string AppExeName() override { return "rsitempolino"; }
  std::string ExePath() override { return folder + "/rsitempolino"; }
  std::string PathSeparator() override { return "/"; }
  // The members that throw are ones these tests do not expect the log to use; a call surfaces as a
  // Failure instead of passing on an invented value.
  std::string RunAtLogonCommand() override { throw Failure("not used"); }
  std::string ReadmeLink() override { throw Failure("not used"); }
  bool IsNormalFile(const std::string& path) override { return fs::is_regular_file(path); }
  std::string ReadFile(const std::string&) override { throw Failure("not used"); }
  void AppendToFile(const std::string& path, const std::string& bytes) override {
    // Binary append keeps earlier lines and leaves the "\r\n" endings as they are on any platform.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    // The text is the same whatever made the open fail, so a missing folder and a plain file used
    // as a folder give the same message.
    if (!f) throw Failure("no such folder");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close runs even after a short write, so the handle is not leaked. Its result counts too,
    // since buffered bytes may reach the disk only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) throw Failure("cannot write the file");
  }
  double Rnd() override { return 0.0; }
  std::string FormatPercent(double ratio) override {
    ratios.push_back(ratio);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%%", ratio * 100.0);
    return buf;
  }
  // Read afresh on each call, so a test can redirect an existing log between two writes.
  std::string folder;
  std::vector<double> ratios;
};

// A clock whose span computation can be made to fail.
class FailingClock : public FakeClock {
 public:
  int64_t ToSeconds(const LocalDateTime& t) override {
    // The flag is looked at on each call, so a test can build the log with a working clock and
    // switch the failure on afterwards.
    if (fail) throw Failure(failure::OutOfRange);
    return FakeClock::ToSeconds(t);
  }
  bool fail = false;
};

bool Same(const LocalDateTime& a, const LocalDateTime& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
         a.Minute == b.Minute && a.Second == b.Second;
}

class clsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempFolder("clslog-");
    runtime.folder = dir.string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file that does not exist gives an empty string, not an error, so a missing log shows up as a
  // text mismatch.
  std::string Contents(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Directory order is unspecified; that does no harm here because the tests expect no file or
  // exactly one.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir;
  FolderRuntime runtime;
  FailingClock clock;  // starts at 2007-11-11 13:55:09
  FakeToolkit toolkit;
};

TEST_F(clsLogTest, WorkedExample) {
  clsLog log(runtime, clock, toolkit);
  log.ActiveSeconds(450);
  // The clock starts at 13:55:09, so this is a span of 600 seconds, and 450 / 600 gives the ratio
  // 0.75. The second write comes 120 seconds later and logs 136: INACTIVE_TIME is the span plus
  // 16, whereas _ACTIVE_TIME_ is the bare span.
  clock.now = {2007, 11, 11, 14, 5, 9};
  log.WriteLog("STATE_INACTIVE", {2007, 11, 11, 14, 5, 9});
  clock.now = {2007, 11, 11, 14, 7, 9};
  log.WriteLog("_STATE_ACTIVE_", {2007, 11, 11, 14, 7, 9});

  EXPECT_EQ(Files(), std::vector<std::string>{"rs2007-11-11.log"});
  EXPECT_EQ(Contents("rs2007-11-11.log"),
            "2007-11-11 14:05:09 STATE_INACTIVE _ACTIVE_TIME_: 0000600 ACTIVESECONDS: 0000450 PERC: 75.00%\r\n"
            "2007-11-11 14:07:09 _STATE_ACTIVE_ INACTIVE_TIME: 0000136\r\n");
  EXPECT_EQ(runtime.ratios, std::vector<double>{0.75});  // the percentage comes from the runtime
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_TRUE(Same(log.LastWrittenLogTime(), clock.now));
  EXPECT_EQ(log.ActiveSeconds(), 450);  // the log never changes it itself
}

// The cases pin the line format. Numbers are padded to seven digits after any minus sign and grow
// beyond that when needed. The month has two digits but the day is not padded, as in 2008-01-5. A
// clock set back 21 seconds gives -21 + 16 = -0000005; set back 5 seconds with 10 active seconds
// it gives 10 / -5, or -200.00%. The file name follows the clock, while the date in the line
// follows the stamp.
TEST_F(clsLogTest, RecordLines) {
  struct Case {
    const char* what;
    LocalDateTime created;
    LocalDateTime lastWritten;  // Year 0: left as at creation
    int32_t activeSeconds;
    LocalDateTime now;
    const char* status;
    LocalDateTime stamp;
    const char* file;
    const char* line;
  } cases[] = {
      {"active period starts", {2007, 11, 11, 10, 0, 0}, {}, 0, {2007, 11, 11, 10, 0, 30},
       "_STATE_ACTIVE_", {2007, 11, 11, 10, 0, 30}, "rs2007-11-11.log",
       "2007-11-11 10:00:30 _STATE_ACTIVE_ INACTIVE_TIME: 0000046"},
      {"inactive period starts", {2007, 11, 11, 10, 0, 0}, {}, 300, {2007, 11, 11, 10, 20, 0},
       "STATE_INACTIVE", {2007, 11, 11, 10, 20, 0}, "rs2007-11-11.log",
       "2007-11-11 10:20:00 STATE_INACTIVE _ACTIVE_TIME_: 0001200 ACTIVESECONDS: 0000300 PERC: 25.00%"},
      {"program closes", {2007, 11, 11, 10, 0, 0}, {}, 99, {2007, 11, 11, 17, 30, 0},
       "PROGRAM__CLOSE", {2007, 11, 11, 17, 30, 0}, "rs2007-11-11.log",
       "2007-11-11 17:30:00 PROGRAM__CLOSE"},
      {"program starts, January", {2008, 1, 5, 8, 3, 4}, {}, 0, {2008, 1, 5, 8, 3, 4},
       "PROGRAM__START", {2008, 1, 5, 8, 3, 4}, "rs2008-01-5.log",
       "2008-01-5 08:03:04 PROGRAM__START"},
      {"lower case is another text", {2007, 11, 11, 10, 0, 0}, {}, 0, {2007, 11, 11, 10, 1, 0},
       "_state_active_", {2007, 11, 11, 10, 1, 0}, "rs2007-11-11.log",
       "2007-11-11 10:01:00 _state_active_"},
      {"any other text", {2007, 11, 11, 10, 0, 0}, {}, 5, {2007, 11, 11, 10, 1, 0},
       "Pauze genomen", {2007, 11, 11, 10, 1, 0}, "rs2007-11-11.log",
       "2007-11-11 10:01:00 Pauze genomen"},
      {"clock set back, active", {2007, 11, 11, 10, 0, 21}, {}, 0, {2007, 11, 11, 10, 0, 0},
       "_STATE_ACTIVE_", {2007, 11, 11, 10, 0, 0}, "rs2007-11-11.log",
       "2007-11-11 10:00:00 _STATE_ACTIVE_ INACTIVE_TIME: -0000005"},
      {"clock set back, inactive", {2007, 11, 11, 10, 0, 5}, {}, 10, {2007, 11, 11, 10, 0, 0},
       "STATE_INACTIVE", {2007, 11, 11, 10, 0, 0}, "rs2007-11-11.log",
       "2007-11-11 10:00:00 STATE_INACTIVE _ACTIVE_TIME_: -0000005 ACTIVESECONDS: 0000010 PERC: -200.00%"},
      {"numbers above seven digits", {2007, 11, 11, 13, 0, 0}, {2007, 1, 1, 0, 0, 0}, 12345678,
       {2007, 11, 11, 13, 55, 9}, "STATE_INACTIVE", {2007, 11, 11, 13, 55, 9}, "rs2007-11-11.log",
       "2007-11-11 13:55:09 STATE_INACTIVE _ACTIVE_TIME_: 27179709 ACTIVESECONDS: 12345678 PERC: 45.42%"},
      {"stamp on another day", {2007, 11, 11, 0, 0, 10}, {}, 0, {2007, 11, 11, 0, 0, 20},
       "PROGRAM__CLOSE", {2007, 11, 10, 23, 59, 58}, "rs2007-11-11.log",
       "2007-11-10 23:59:58 PROGRAM__CLOSE"},
      {"first write after midnight", {2007, 11, 30, 23, 59, 50}, {}, 0, {2007, 12, 1, 0, 0, 5},
       "_STATE_ACTIVE_", {2007, 12, 1, 0, 0, 5}, "rs2007-12-1.log",
       "2007-12-1 00:00:05 _STATE_ACTIVE_ INACTIVE_TIME: 0000031"},
  };
  for (const auto& c : cases) {
    // The folder is emptied for each case, because many cases share a file name and the line must
    // be the whole content.
    fs::remove_all(dir);
    fs::create_directory(dir);
    // Creation takes this time as the last write, so it must be set before the log is built.
    clock.now = c.created;
    clsLog log(runtime, clock, toolkit);
    if (c.lastWritten.Year != 0) log.LastWrittenLogTime(c.lastWritten);
    log.ActiveSeconds(c.activeSeconds);
    clock.now = c.now;
    log.WriteLog(c.status, c.stamp);

    EXPECT_EQ(Files(), std::vector<std::string>{c.file}) << c.what;
    EXPECT_EQ(Contents(c.file), std::string(c.line) + "\r\n") << c.what;
    // The time kept is the clock's, not the stamp's; the case with a stamp on another day tells
    // the two apart.
    EXPECT_TRUE(Same(log.LastWrittenLogTime(), c.now)) << c.what;
  }
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(clsLogTest, AppendsToTheDaysFileAndFollowsTheDate) {
  fs::path file = dir / "rs2007-11-11.log";
  // The temporary stream closes at the end of this statement, so the earlier line is on disk
  // before the log appends to the file.
  std::ofstream(file, std::ios::binary) << "earlier line\r\n";
  clock.now = {2007, 11, 11, 23, 59, 0};
  clsLog log(runtime, clock, toolkit);
  clock.now = {2007, 11, 11, 23, 59, 59};
  log.WriteLog("PROGRAM__START", clock.now);
  // One second later the same log object must switch files, so the name has to be worked out at
  // each write and not at creation.
  clock.now = {2007, 11, 12, 0, 0, 0};
  log.WriteLog("PROGRAM__CLOSE", clock.now);

  EXPECT_EQ(Contents("rs2007-11-11.log"), "earlier line\r\n2007-11-11 23:59:59 PROGRAM__START\r\n");
  EXPECT_EQ(Contents("rs2007-11-12.log"), "2007-11-12 00:00:00 PROGRAM__CLOSE\r\n");
}

TEST_F(clsLogTest, UnwritableFolderShowsTheFaultAndKeepsTheLastWriteTime) {
  std::ofstream(dir / "plain-file") << "x";
  // The first path has no existing parent, and the second uses a file as if it were a folder;
  // opening the log fails for both.
  const std::string folders[] = {(dir / "missing" / "folder").string(),
                                 (dir / "plain-file").string()};
  for (const auto& folder : folders) {
    toolkit.boxes.clear();
    runtime.folder = folder;
    clock.now = {2007, 11, 11, 13, 55, 9};
    clsLog log(runtime, clock, toolkit);
    clock.now = {2007, 11, 11, 14, 5, 9};
    log.WriteLog("PROGRAM__START", clock.now);

    ASSERT_EQ(toolkit.boxes.size(), 1u) << folder;
    EXPECT_EQ(toolkit.boxes[0].prompt, "clsLog.WriteLog: no such folder\r" + folder + "/rs2007-11-11.log");
    EXPECT_EQ(toolkit.boxes[0].style, 16);
    EXPECT_EQ(toolkit.boxes[0].title, "RSI Tempolino fault");
    EXPECT_TRUE(Same(log.LastWrittenLogTime(), {2007, 11, 11, 13, 55, 9})) << folder;

    // Once the folder can be written, the span still runs from the last good write.
    runtime.folder = dir.string();
    // The failed write left 13:55:09 as the last time, so the span is 600 seconds and the line
    // shows 616. Both rounds append to the same file, which is why two equal lines are expected at
    // the end.
    log.WriteLog("_STATE_ACTIVE_", clock.now);
    EXPECT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_TRUE(Same(log.LastWrittenLogTime(), clock.now));
  }
  EXPECT_EQ(Contents("rs2007-11-11.log"),
            "2007-11-11 14:05:09 _STATE_ACTIVE_ INACTIVE_TIME: 0000616\r\n"
            "2007-11-11 14:05:09 _STATE_ACTIVE_ INACTIVE_TIME: 0000616\r\n");
}

TEST_F(clsLogTest, InactiveRecordInTheSameSecondIsWrittenWithZeroPercent) {
  clsLog log(runtime, clock, toolkit);
  log.ActiveSeconds(7);
  clock.now = {2007, 11, 11, 14, 0, 0};
  log.WriteLog("_STATE_ACTIVE_", clock.now);
  // The write before this one moved the last time to now, so 7 active seconds meet a span of 0.
  // The ratio handed to the runtime must then be 0.0, not the result of a division by zero.
  log.WriteLog("STATE_INACTIVE", clock.now);  // same second: span 0

  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_EQ(Contents("rs2007-11-11.log"),
            "2007-11-11 14:00:00 _STATE_ACTIVE_ INACTIVE_TIME: 0000307\r\n"
            "2007-11-11 14:00:00 STATE_INACTIVE _ACTIVE_TIME_: 0000000 ACTIVESECONDS: 0000007 PERC: 0.00%\r\n");
  EXPECT_EQ(runtime.ratios, std::vector<double>{0.0});
}

TEST_F(clsLogTest, SpanFailureGoesToTheCaller) {
  clsLog log(runtime, clock, toolkit);
  clock.now = {2007, 11, 11, 14, 0, 0};
  clock.fail = true;
  // The line for this status shows no span, yet the span is still computed, and before the file is
  // opened. The failure therefore leaves no file, no box and an unchanged last time.
  EXPECT_THROW(log.WriteLog("PROGRAM__START", clock.now), Failure);
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(Same(log.LastWrittenLogTime(), {2007, 11, 11, 13, 55, 9}));
}

TEST_F(clsLogTest, IsoTime) {
  clsLog log(runtime, clock, toolkit);
  EXPECT_EQ(log.ISO_TIME({2008, 1, 5, 8, 3, 4}), "08:03:04");
  EXPECT_EQ(log.ISO_TIME({2008, 1, 5, 0, 0, 0}), "00:00:00");
  EXPECT_EQ(log.ISO_TIME({2008, 1, 5, 23, 59, 59}), "23:59:59");
}
}  // namespace

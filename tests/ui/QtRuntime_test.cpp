/*
 * Runs QtRuntime against real locale data and the real file system: percentages, appending to a
 * log, and the reasons given when a file cannot be read. The file tests work in a fresh temporary
 * folder and remove it at their end. Read failures are provoked in a forked child that sends its
 * result back over a pipe, since a process that gives up root for good could not go on with the
 * other tests.
 */
#include "adapters/qt/QtRuntime.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Failure.h"

TEST(QtRuntime, PercentageInTheRegionalFormat) {
  // The ratio is multiplied by 100 and written with two decimals: 12.345 becomes 1234.5, which is
  // 1,234.50% in the American format and 1.234,50% in the German one.
  struct Case {
    QLocale locale;
    double ratio;
    const char* expected;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), 0.75, "75.00%"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 12.345, "1,234.50%"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 0.0, "0.00%"},
      {QLocale(QLocale::German, QLocale::Germany), 0.75, "75,00%"},
      {QLocale(QLocale::German, QLocale::Germany), 12.345, "1.234,50%"},
      {QLocale(QLocale::German, QLocale::Germany), -2.0, "-200,00%"},
  };
  for (const auto& c : cases) {
    QtRuntime runtime(c.locale);
    EXPECT_EQ(runtime.FormatPercent(c.ratio), c.expected) << c.locale.name().toStdString();
  }
  // Without a locale of its own the runtime uses the system's.
  QtRuntime system;
  // The expected text is built from the system's locale too, so the check holds whatever the
  // machine is set to.
  EXPECT_EQ(system.FormatPercent(12.345),
            QLocale::system().toString(1234.5, 'f', 2).toStdString() + "%");
}

TEST(QtRuntime, AppendToFileAppendsAndReportsAMissingFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qtruntime-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  QtRuntime runtime;
  const std::string file = (dir / "rs2007-11-11.log").string();
  runtime.AppendToFile(file, "first\r\n");
  runtime.AppendToFile(file, "second\r\n");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first\r\nsecond\r\n");
  // The folder "missing" was never made: appending creates a file but not the folders above it.
  EXPECT_THROW(runtime.AppendToFile((dir / "missing" / "x.log").string(), "x\r\n"), Failure);
  std::filesystem::remove_all(dir);
}

// What ReadFile reports for path, run as an unprivileged user (root reads
// every file): the failure's text, or "read" when it read the file.
static std::string ReadFailureAsUser(const std::string& path) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string result = "read";
    // The group is changed first, because after setuid the process would no longer have the right
    // to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) result = "no setuid";
    else {
      try {
        QtRuntime().ReadFile(path);
      } catch (const Failure& e) {
        result = e.what();
      }
    }
    // The child ends through _exit, so it never returns into the test and does not run the exit
    // handlers copied from the parent.
    if (::write(pipeFds[1], result.data(), result.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[512];
  // Reads until the end of the pipe, which comes only once every write end is closed; that is why
  // the parent closes its own copy first.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  return out;
}

TEST(QtRuntime, ReadFileGivesTheReasonAFileCannotBeRead) {
  char name[] = "/tmp/tempolino-read-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::filesystem::path folder = name;
  // mkdtemp gives access to the owner alone; others must be able to enter the folder, or the
  // absent file would not be reported as absent.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  const std::string ini = (folder / "tempolino.ini").string();
  std::ofstream(ini) << "1200\n60\n0\n";
  std::filesystem::permissions(ini, std::filesystem::perms::none);
  EXPECT_EQ(ReadFailureAsUser(ini), "no permission to read the file: " + ini);
  EXPECT_EQ(ReadFailureAsUser((folder / "absent.ini").string()),
            "no such file: " + (folder / "absent.ini").string());
  std::filesystem::permissions(ini, std::filesystem::perms(0644));
  EXPECT_EQ(QtRuntime().ReadFile(ini), "1200\n60\n0\n");
  std::filesystem::remove_all(folder);
}

// The run-time adapter: the executable's folder and name from the module,
// files through kernel32, the percentage in the user's number format.
#include "adapters/win32/Win32Runtime.h"
#include "adapters/win32/WindowsFileUrl.h"
#include "adapters/win32/WindowsRunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/TempFolder.h"
#include "platform/Failure.h"

namespace {

// The expected name is that of the test executable itself, so renaming the build target means
// changing it here too.
TEST(Win32Runtime, ExecutableFolderAndName) {
  Win32Runtime runtime;
  EXPECT_EQ(runtime.PathSeparator(), "\\");
  EXPECT_EQ(runtime.AppExeName(), "win32_adapter_tests");
  EXPECT_EQ(runtime.ExePath(), runtime.AppPath() + "\\win32_adapter_tests.exe");
  EXPECT_TRUE(runtime.IsNormalFile(runtime.ExePath()));
  EXPECT_FALSE(runtime.IsNormalFile(runtime.AppPath()));  // a folder
}

// A separator is added only when the folder does not already end in one, as "C:\" does. A space in
// either the folder or the name puts the whole command in quotes.
TEST(WindowsRunCommand, FolderBaseNameAndLowerCaseExe) {
  EXPECT_EQ(WindowsRunCommand("C:\\Tools", "RSITempolino"), "C:\\Tools\\RSITempolino.exe");
  EXPECT_EQ(WindowsRunCommand("C:\\", "rsi"), "C:\\rsi.exe");
  EXPECT_EQ(WindowsRunCommand("C:\\Program Files\\RSI", "rsi"), "\"C:\\Program Files\\RSI\\rsi.exe\"");
  EXPECT_EQ(WindowsRunCommand("D:\\Apps", "my tool"), "\"D:\\Apps\\my tool.exe\"");
}

TEST(Win32Runtime, RunAtLogonCommandStartsThisExecutable) {
  Win32Runtime runtime;
  std::string command = runtime.RunAtLogonCommand();
  ASSERT_FALSE(command.empty());
  // Whether the command is quoted depends on where the tests were built. Dropping the first and
  // last character leaves the bare path.
  if (command.front() == '"') command = command.substr(1, command.size() - 2);
  EXPECT_EQ(command, runtime.ExePath());
}

TEST(Win32Runtime, FilesAppendReadAndFail) {
  Win32Runtime runtime;
  const std::filesystem::path dir = MakeTempFolder("w32runtime-");
  const std::string log = (dir / "rs2007-11-11.log").string();
  EXPECT_FALSE(runtime.IsNormalFile(log));
  // The first append creates the file, the second adds to its end, and the line ends must come
  // back unchanged. A missing folder is not created: that append throws, as does reading an absent
  // file.
  runtime.AppendToFile(log, "one\r\n");
  runtime.AppendToFile(log, "two\r\n");
  EXPECT_TRUE(runtime.IsNormalFile(log));
  EXPECT_EQ(runtime.ReadFile(log), "one\r\ntwo\r\n");
  EXPECT_THROW(runtime.ReadFile((dir / "absent.ini").string()), Failure);
  EXPECT_THROW(runtime.AppendToFile((dir / "no" / "such.log").string(), "x"), Failure);
  std::filesystem::remove_all(dir);
}

TEST(Win32Runtime, PercentAndRandomNumbers) {
  Win32Runtime runtime;
  const std::string percent = runtime.FormatPercent(0.75);
  // Two decimals after the user's decimal separator, then the sign.
  ASSERT_EQ(percent.size(), 6u) << percent;
  // 0.75 gives "75", a separator, then "00%", six characters in all. The separator at index 2 is
  // skipped because it depends on the user's settings.
  EXPECT_EQ(percent.substr(0, 2), "75");
  EXPECT_EQ(percent.substr(3), "00%");
  // The two objects are drawn from in turn, so each must keep its own place in the sequence. A
  // shared one would give them different numbers.
  Win32Runtime again;
  for (int i = 0; i < 5; ++i) {
    const double r = runtime.Rnd();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    EXPECT_EQ(r, again.Rnd());  // the same sequence every run
  }
}

}  // namespace

// The README's link: the path beside the program as a file URL the shell opens.
TEST(WindowsFileUrl, PathsBecomeFileUrls) {
  // Backslashes become slashes, while a space, %, # and & are escaped byte by byte. The accented
  // letter is given as its two UTF-8 bytes and becomes %C3%A9. Its literal is split because the
  // "a" of "adme" would otherwise be read as another hex digit of the escape.
  const struct {
    const char* path;
    const char* url;
  } cases[] = {
      {"C:\\Tools\\README.txt", "file:///C:/Tools/README.txt"},
      {"C:\\Users\\Jan de Vries\\AppData\\Local\\Programs\\RSI Tempolino\\README.txt",
       "file:///C:/Users/Jan%20de%20Vries/AppData/Local/Programs/RSI%20Tempolino/README.txt"},
      {"D:\\50% off #1\\a&b\\R\xc3\xa9" "adme.txt", "file:///D:/50%25%20off%20%231/a%26b/R%C3%A9adme.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsFileUrl(c.path), c.url) << c.path;
  Win32Runtime runtime;
  EXPECT_EQ(runtime.ReadmeLink(), WindowsFileUrl(runtime.AppPath() + "\\README.txt"));
}

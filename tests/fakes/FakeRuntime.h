#pragma once
// A run-time environment with files in memory, a settable executable and
// random numbers the test lists.
#include <deque>
#include <map>
#include <string>

#include "platform/Runtime.h"

class FakeRuntime : public IRuntime {
 public:
  std::string AppPath() override { return appPath; }
  std::string AppExeName() override { return exeName; }
  std::string ExePath() override;
  std::string PathSeparator() override { return separator; }
  // runCommand when set, otherwise the executable's path.
  std::string RunAtLogonCommand() override;
  std::string ReadmeLink() override { return readmeLink; }
  bool IsNormalFile(const std::string& path) override { return files.count(path) > 0; }
  std::string ReadFile(const std::string& path) override;
  void AppendToFile(const std::string& path, const std::string& bytes) override;
  // The listed numbers in order, then 0.5; failRnd makes the next draw fail.
  double Rnd() override;
  std::string FormatPercent(double ratio) override;

  std::string appPath = "/opt/rsitempolino";
  std::string exeName = "rsitempolino";
  std::string exePath = "/opt/rsitempolino/rsitempolino";
  std::string separator = "/";
  std::string runCommand;
  std::string readmeLink = "file:///opt/rsitempolino/doc/README.md";
  std::map<std::string, std::string> files;         // regular files and their bytes
  std::map<std::string, std::string> readFailures;  // path -> description ReadFile throws
  std::string exePathFailure;                       // when set, ExePath throws it
  std::deque<double> numbers;                       // the next random numbers
  bool failRnd = false;
  int draws = 0;
};

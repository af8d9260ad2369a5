#pragma once
// A run-time environment with files in memory and a settable executable.
#include <map>
#include <string>

#include "platform/Runtime.h"

class FakeRuntime : public IRuntime {
 public:
  std::string AppPath() override { return appPath; }
  std::string AppExeName() override { return exeName; }
  std::string ExePath() override;
  std::string PathSeparator() override { return separator; }
  bool IsNormalFile(const std::string& path) override { return files.count(path) > 0; }
  std::string ReadFile(const std::string& path) override;
  void AppendToFile(const std::string& path, const std::string& bytes) override;
  double Rnd() override { return 0.5; }
  std::string FormatPercent(double ratio) override;

  std::string appPath = "/opt/rsitempolino";
  std::string exeName = "rsitempolino";
  std::string exePath = "/opt/rsitempolino/rsitempolino";
  std::string separator = "/";
  std::map<std::string, std::string> files;         // regular files and their bytes
  std::map<std::string, std::string> readFailures;  // path -> description ReadFile throws
  std::string exePathFailure;                       // when set, ExePath throws it
};

#pragma once
// The run-time environment on Windows: the executable's path from the
// module, files through kernel32, the fixed-seed generator, the user's
// regional number format.
#include <random>

#include "platform/Runtime.h"

class Win32Runtime : public IRuntime {
 public:
  std::string AppPath() override;
  std::string AppExeName() override;
  std::string ExePath() override;
  std::string PathSeparator() override { return "\\"; }
  // The Run value's form: the quoted path where it holds a blank.
  std::string RunAtLogonCommand() override;
  bool StartsThisProgram(const std::string& runValue) override;
  // The file URL of README.txt beside the executable (where the zip and the
  // installer put it: a .txt file opens in Notepad on every Windows).
  std::string ReadmeLink() override;
  bool IsNormalFile(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void AppendToFile(const std::string& path, const std::string& bytes) override;
  double Rnd() override;
  std::string FormatPercent(double ratio) override;
  // The user's interface language; catalogues in locale\ beside the program.
  std::vector<std::string> UserLanguages() override;
  std::string CatalogueFolder() override { return AppPath() + "\\locale"; }
  std::string FromUtf8(const std::string& utf8) override;

 private:
  std::mt19937 engine_;  // default seed: the same sequence every run
};

#pragma once
// Run-time environment on Linux: procfs for the executable, POSIX files, a
// fixed-seed generator, Qt's system locale for percentages.
#include <QLocale>
#include <cstdint>
#include <optional>
#include <random>

#include "platform/Runtime.h"

class QtRuntime : public IRuntime {
 public:
  // Percentages follow the system's regional settings as they are at each call.
  QtRuntime() = default;
  // Percentages in the given locale's format (for tests).
  explicit QtRuntime(const QLocale& locale) : locale_(locale) {}

  std::string AppPath() override;
  std::string AppExeName() override;
  std::string ExePath() override;
  std::string PathSeparator() override { return "/"; }
  // The executable's own path; the store's autostart entry quotes it.
  std::string RunAtLogonCommand() override { return ExePath(); }
  // <program folder>/<TEMPOLINO_DOC_FROM_BIN>/README.md (the installed
  // prefix's documents), else <program folder>/README.md.
  std::string ReadmeLink() override;
  bool IsNormalFile(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void AppendToFile(const std::string& path, const std::string& bytes) override;
  double Rnd() override;
  std::string FormatPercent(double ratio) override;
  // LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as GNU gettext reads them.
  std::vector<std::string> UserLanguages() override;
  // locale/ beside the program (the build folder), else the installed
  // share/locale found from the program's folder.
  std::string CatalogueFolder() override;

 private:
  std::optional<QLocale> locale_;
  std::mt19937 engine_{};  // default seed: the same sequence every run
};

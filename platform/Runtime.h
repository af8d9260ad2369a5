#pragma once
// Run-time environment: the executable's folder and name, files, random numbers.
#include <string>
#include <vector>

class IRuntime {
 public:
  virtual ~IRuntime() = default;
  // The folder of the running executable, without a trailing separator.
  virtual std::string AppPath() = 0;
  // The executable's file name without folder and extension.
  virtual std::string AppExeName() = 0;
  // The full path of the running executable.
  virtual std::string ExePath() = 0;
  // The folder separator of this platform ("/" on Linux, "\\" on Windows).
  virtual std::string PathSeparator() = 0;
  // The text of the run-at-log-on value that starts this program, in the
  // form this platform's log-on start reads.
  virtual std::string RunAtLogonCommand() = 0;
  // Whether a run-at-log-on value's text starts this program.
  virtual bool StartsThisProgram(const std::string& runValue) {
    return runValue == RunAtLogonCommand();
  }
  // What the shell opens to show the README installed with the program (a
  // file URL, or the file's path where the shell opens paths): where this
  // installation keeps it, or beside the program when run from its build
  // folder. Where neither holds it, the installed place.
  virtual std::string ReadmeLink() = 0;
  // True when a normal (regular) file exists at path.
  virtual bool IsNormalFile(const std::string& path) = 0;
  // The whole contents of a file; throws Failure when it cannot be read.
  virtual std::string ReadFile(const std::string& path) = 0;
  // Appends bytes to a file, creating it; opened and closed for this one write.
  // Throws Failure when the file cannot be opened or written.
  virtual void AppendToFile(const std::string& path, const std::string& bytes) = 0;
  // The next number of the program's pseudo-random generator, uniform in [0, 1).
  // The generator is never seeded: every run draws the same sequence.
  virtual double Rnd() = 0;
  // A ratio as a percentage in the user's regional number format ("75.00%").
  virtual std::string FormatPercent(double ratio) = 0;
  // The user's languages for the program's texts, as names of catalogue
  // folders, most wanted first ("de_AT", "de"); empty for the source texts.
  virtual std::vector<std::string> UserLanguages() { return {}; }
  // The folder of the translation catalogues
  // (<folder>/<language>/LC_MESSAGES/rsitempolino.mo); empty when there is none.
  virtual std::string CatalogueFolder() { return ""; }
  // A catalogue's UTF-8 text in the encoding the program's texts use.
  virtual std::string FromUtf8(const std::string& utf8) { return utf8; }
};

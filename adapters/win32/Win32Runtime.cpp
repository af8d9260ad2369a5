/*
 * Answers the program's questions about its surroundings: the executable's place, files, the
 * user's language and formats, random numbers. The path answers all start from ExePath, which
 * AppPath and AppExeName split; the logon command and the readme link are put together from those
 * parts on each call, so no path is kept here. File operations that fail throw Failure, and the
 * generator's state is all that lasts between calls.
 */
#include "adapters/win32/Win32Runtime.h"

#include <fstream>
#include <sstream>

#include "adapters/win32/WindowsFileUrl.h"
#include "adapters/win32/WindowsRunCommand.h"
#include "adapters/win32/native/NativeSystem.h"
#include "platform/Failure.h"
#include "text/Translate.h"
#include "text/Languages.h"

std::string Win32Runtime::ExePath() { return native::ModulePath(); }

std::string Win32Runtime::AppPath() {
  const std::string path = ExePath();
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  // A drive root keeps its separator ("C:\").
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, slash);
}

// Only the last extension is cut: "a.b.exe" gives "a.b". A name whose only dot comes first stays
// whole, so the result does not become empty.
std::string Win32Runtime::AppExeName() {
  const std::string path = ExePath();
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string Win32Runtime::RunAtLogonCommand() { return WindowsRunCommand(AppPath(), AppExeName()); }

bool Win32Runtime::StartsThisProgram(const std::string& runValue) {
  return SameWindowsRunCommand(runValue, RunAtLogonCommand());
}

std::string Win32Runtime::ReadmeLink() {
  return WindowsFileUrl(AppPath() + "\\README.txt");
}

std::vector<std::string> Win32Runtime::UserLanguages() {
  return text::Candidates(native::UserUiLanguageName());
}

std::string Win32Runtime::FromUtf8(const std::string& utf8) { return native::Utf8ToAnsi(utf8); }

bool Win32Runtime::IsNormalFile(const std::string& path) { return native::IsNormalFile(path); }

std::string Win32Runtime::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(tx(failure::NoSuchFile) + ": " + path);
  std::ostringstream out;
  // An empty file sets the fail state on out, not on in, and gives an empty string.
  out << in.rdbuf();
  if (in.bad()) throw Failure(tx("cannot read the file") + ": " + path);
  return out.str();
}

void Win32Runtime::AppendToFile(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!native::AppendToFile(path, bytes, error)) throw Failure(error);
}

// The largest result is 16777215 / 16777216, so 1 itself is never returned.
double Win32Runtime::Rnd() {
  // 24 bits of the engine's output, as a number in [0, 1).
  return static_cast<double>(engine_() >> 8) / 16777216.0;
}

std::string Win32Runtime::FormatPercent(double ratio) {
  return native::FormatNumber2(ratio * 100.0) + "%";
}

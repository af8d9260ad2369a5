#pragma once
// kernel32, user32 and shell32 services outside the windows: the module's
// path, files, message boxes, the shell's open, screens, the regional number
// format, a named mutex and registered window messages.
#include <cstdint>
#include <string>

namespace native {

// The full path of the running executable (ANSI code page).
std::string ModulePath();
// True when path names an existing file that is not a folder or a device.
bool IsNormalFile(const std::string& path);
// Appends bytes, creating the file; the system's error text on failure.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error);
// The system's text for the calling thread's last error.
std::string LastErrorText();

// Writes text to the standard output (or error) when the process has one;
// false when it has none (a program started from the desktop).
bool WriteStandard(bool error, const std::string& text);

// MessageBoxA with the MB_* style as given, kept above topmost windows;
// owner may be 0. Returns IDOK, IDYES, IDNO, ...
int ShowMessageBox(std::uintptr_t owner, const std::string& text, const std::string& title,
               unsigned style);
// True while one of the program's message boxes is shown.
bool MessageBoxOpen();
// ShellExecuteA; the result as the shell returns it (above 32 on success).
std::intptr_t OpenWithShell(std::uintptr_t owner, const char* operation, const char* file,
                           const char* parameters, const char* directory, int show);

struct ScreenArea {
  int left, top, width, height;
};
// The monitor holding the cursor, in pixels.
ScreenArea ScreenAtCursor();

// The user's interface language (GetUserDefaultUILanguage) as language and
// territory ("de_DE"); "" when the system names none.
std::string UserUiLanguageName();
// A UTF-8 text in the ANSI code page; characters the code page lacks become
// what the system puts for them.
std::string Utf8ToAnsi(const std::string& utf8);

// A number with two decimals in the user's regional number format.
std::string FormatNumber2(double value);

// Creates (or opens) a named mutex in this session; false when another
// process already had it. The mutex lives until the process ends.
bool ClaimNamedMutex(const std::string& name);
// Sleep.
void SleepMilliseconds(unsigned milliseconds);
// RegisterWindowMessageA.
std::uint32_t RegisterMessage(const std::string& name);

}  // namespace native

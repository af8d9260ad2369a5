/*
 * Wraps ANSI Win32 calls so that callers deal in std::string and plain integers instead of handles
 * and buffers. Most functions stand alone and tell of failure through an empty string, false or a
 * fallback value. LastErrorText serves AppendToFile, which puts the system's reason into its own
 * messages. The one variable shared here is the count of open message boxes: ShowMessageBox keeps
 * it and MessageBoxOpen reports it, so that the window code can leave the box on top and its input
 * alone.
 */
#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeWindow.h"
#include "text/Format.h"
#include "text/Translate.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

namespace native {

std::string ModulePath() {
  std::vector<char> buffer(MAX_PATH);
  // A path that does not fit is cut and the buffer's full size returned, so only n below the size
  // proves it whole. Otherwise the buffer doubles, 260 to 520 to 1040, and the call is repeated.
  for (;;) {
    const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

bool IsNormalFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string LastErrorText() {
  // Read before anything else, since later system calls may overwrite the thread's error code.
  const DWORD code = ::GetLastError();
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast of
  // the address and the LocalFree below. IGNORE_INSERTS leaves marks such as %1 as they are,
  // because no arguments are passed for them.
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = n && text ? std::string(text, n) : "error " + std::to_string(code);
  if (text) ::LocalFree(text);
  // System messages usually end in a full stop and a line break, which would spoil the brackets
  // AppendToFile puts around them.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == '.'))
    result.pop_back();
  return result;
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error) {
  // FILE_APPEND_DATA without general write access makes each write land at the end of the file, so
  // no seek is needed. Others may read the file meanwhile but not write to it.
  HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = text::Format(tx("cannot open the file (%s)"), {LastErrorText()});
    return false;
  }
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    DWORD written = 0;
    // WriteFile counts in 32 bits, so the bytes go out in pieces of at most 1 MiB: 2.5 MiB takes
    // writes of 1, 1 and 0.5. A write of zero bytes counts as failure, or the loop would never
    // end. Pieces written before a failure stay in the file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      error = text::Format(tx("cannot write the file (%s)"), {LastErrorText()});
      ok = false;
      break;
    }
    done += written;
  }
  // The close comes first in the test so that it runs after a failed write too; ok then keeps the
  // earlier error text from being replaced.
  if (!::CloseHandle(file) && ok) {
    error = text::Format(tx("cannot write the file (%s)"), {LastErrorText()});
    ok = false;
  }
  return ok;
}

bool WriteStandard(bool error, const std::string& text) {
  HANDLE out = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (!out || out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

namespace {
// A count and not a flag: when an inner box closes, 2 becomes 1 and MessageBoxOpen stays true for
// the outer one.
int g_boxesOpen = 0;  // message boxes being shown (they nest)

// The box, as it becomes active, is put on top of the topmost windows
// itself: MB_TOPMOST alone leaves it below a topmost window shown before
// it on some window managers (Wine's X11 desktops).
LRESULT CALLBACK BoxOnTop(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wparam);
    char cls[16] = {};
    ::GetClassNameA(box, cls, sizeof cls);
    // #32770 is the system's dialog class, which message boxes use; windows of other classes
    // activated meanwhile keep their place.
    if (std::string(cls) == "#32770")
      ::SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}
}  // namespace

int ShowMessageBox(std::uintptr_t owner, const std::string& text, const std::string& title,
               unsigned style) {
  // The one thing the user must answer: above the topmost break screen.
  ++g_boxesOpen;
  // Set before MessageBoxA, which returns only after the box has closed, and for this thread
  // alone. If the hook fails, the box is still shown with MB_TOPMOST.
  HHOOK hook = ::SetWindowsHookExA(WH_CBT, BoxOnTop, nullptr, ::GetCurrentThreadId());
  const int answer = ::MessageBoxA(reinterpret_cast<HWND>(owner), text.c_str(), title.c_str(),
                                   style | MB_TOPMOST | MB_SETFOREGROUND);
  if (hook) ::UnhookWindowsHookEx(hook);
  --g_boxesOpen;
  return answer;
}

bool MessageBoxOpen() { return g_boxesOpen > 0; }

std::intptr_t OpenWithShell(std::uintptr_t owner, const char* operation, const char* file,
                           const char* parameters, const char* directory, int show) {
  return reinterpret_cast<std::intptr_t>(::ShellExecuteA(reinterpret_cast<HWND>(owner), operation,
                                                         file, parameters, directory, show));
}

ScreenArea ScreenAtCursor() {
  POINT pt{};
  ::GetCursorPos(&pt);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTOPRIMARY);
  if (!monitor || !::GetMonitorInfoA(monitor, &info))
    return {0, 0, ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 96, SystemDpi()),
            ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), 96, SystemDpi())};
  // In pixels at 96 dots per inch, as the windows' geometry.
  const RECT& r = info.rcMonitor;
  // At 144 dots per inch a monitor 2880 pixels wide is reported as 1920.
  const int dpi = SystemDpi();
  return {::MulDiv(r.left, 96, dpi), ::MulDiv(r.top, 96, dpi), ::MulDiv(r.right - r.left, 96, dpi),
          ::MulDiv(r.bottom - r.top, 96, dpi)};
}

std::string UserUiLanguageName() {
  const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  char language[16] = "", territory[16] = "";
  if (::GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) <= 0) return {};
  std::string name = language;
  // The territory is optional: without it the result is just "de" instead of "de_DE".
  if (::GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, territory, sizeof territory) > 0 && territory[0])
    name += std::string("_") + territory;
  return name;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures, the second converts. Passing the length explicitly keeps a
  // terminator out of the count. If either measurement fails, the UTF-8 text is returned
  // unchanged.
  const int wide = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (wide <= 0) return utf8;
  std::wstring w(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), wide);
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return utf8;
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string FormatNumber2(double value) {
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.2f", value);
  // These defaults stand when a query of the user's settings fails.
  char decimal[8] = ".", thousand[8] = ",", grouping[16] = "3;0";
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal);
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, sizeof thousand);
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping, sizeof grouping);
  char negative[4] = "1";
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER, negative, sizeof negative);
  NUMBERFMTA format{};
  format.NumDigits = 2;
  format.LeadingZero = 1;
  // "3;0" is groups of three; "3;2;0" the Indian grouping, written 32.
  format.Grouping = grouping[0] - '0';
  // "3;2;0" gives 3 * 10 + 2 = 32, while the 0 in "3;0" is not taken and leaves 3.
  if (grouping[1] == ';' && grouping[2] >= '1' && grouping[2] <= '9')
    format.Grouping = format.Grouping * 10 + (grouping[2] - '0');
  format.lpDecimalSep = decimal;
  format.lpThousandSep = thousand;
  format.NegativeOrder = static_cast<UINT>(negative[0] - '0');
  char out[128];
  if (::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, plain, &format, out, sizeof out) > 0) return out;
  return plain;
}

bool ClaimNamedMutex(const std::string& name) {
  HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
  // An existing mutex still yields a valid handle, so only the error code, read straight after the
  // call, tells the first claimant from later ones.
  const bool first = mutex && ::GetLastError() != ERROR_ALREADY_EXISTS;
  // A later claimant must let go, or its handle would keep the name alive after the first process
  // has ended.
  if (!first && mutex) ::CloseHandle(mutex);
  return first;  // the first one keeps its handle open until it ends
}

void SleepMilliseconds(unsigned milliseconds) { ::Sleep(milliseconds); }

std::uint32_t RegisterMessage(const std::string& name) {
  return ::RegisterWindowMessageA(name.c_str());
}

}  // namespace native

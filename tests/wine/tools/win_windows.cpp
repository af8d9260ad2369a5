// Lists the top-level windows of the program under test and their controls,
// as the Win32 API sees them (Win32 controls are not X windows):
//   WINDOW <hwnd> <class> <x> <y> <w> <h> <client x> <client y> <visible> <topmost> <enabled> <text>
//   CHILD <hwnd> <class> <x> <y> <w> <h> <visible> <checked> <text>
//   MENU <hwnd> <x> <y> <w> <h>
//   ICONIC <hwnd>        after a WINDOW line: that window is minimized
//   FOREGROUND <hwnd>    last: the desktop's foreground window (0: none)
// Rectangles are on the screen. Only windows of the program's classes, and
// the pop-up menus open on the desktop (one line for each menu level).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Text(HWND h) {
  char buf[1024] = {};
  // WM_GETTEXT reaches controls of another process, unlike GetWindowText.
  SendMessageTimeoutA(h, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  std::string s = buf;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string ClassOf(HWND h) {
  char buf[64] = {};
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

BOOL CALLBACK Child(HWND h, LPARAM) {
  RECT r;
  GetWindowRect(h, &r);
  const std::string cls = ClassOf(h);
  int checked = -1;
  if (cls == "Button") checked = static_cast<int>(SendMessageA(h, BM_GETCHECK, 0, 0));
  // A drop-down list's text is its selected item.
  const std::string text = Text(h);
  std::printf("CHILD %llu %s %ld %ld %ld %ld %d %d %s\n",
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)), cls.c_str(),
              r.left, r.top, r.right - r.left, r.bottom - r.top, IsWindowVisible(h) ? 1 : 0,
              checked, text.c_str());
  return TRUE;
}

BOOL CALLBACK Top(HWND h, LPARAM) {
  const std::string cls = ClassOf(h);
  if (cls == "#32768" && IsWindowVisible(h)) {
    RECT r;
    GetWindowRect(h, &r);
    std::printf("MENU %llu %ld %ld %ld %ld\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)), r.left,
                r.top, r.right - r.left, r.bottom - r.top);
    return TRUE;
  }
  if (cls != "TempolinoForm") return TRUE;
  RECT r;
  GetWindowRect(h, &r);
  POINT client{0, 0};
  ClientToScreen(h, &client);
  const bool topmost = (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  std::printf("WINDOW %llu %s %ld %ld %ld %ld %ld %ld %d %d %d %s\n",
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)),
              cls.c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top, client.x,
              client.y, IsWindowVisible(h) ? 1 : 0, topmost ? 1 : 0, IsWindowEnabled(h) ? 1 : 0,
              Text(h).c_str());
  if (IsIconic(h))
    std::printf("ICONIC %llu\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)));
  EnumChildWindows(h, Child, 0);
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(Top, 0);
  std::printf("FOREGROUND %llu\n",
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(GetForegroundWindow())));
  std::fflush(stdout);
  return 0;
}

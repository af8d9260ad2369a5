// A stand-in for the shell's task bar, as when Explorer is started again:
// the window the shell's notification calls go to ("Shell_TrayWnd"), which
// keeps the icons added and answers as the shell does (a second add of an
// icon, a change or a removal of an unknown one are refused), then the
// "TaskbarCreated" message sent to every top-level window. Each call is
// written to standard output as "ADD|MODIFY|DELETE <window> <id> <1|0>".
// Shell_NotifyIcon's data comes under Wine as WM_COPYDATA whose dwData is
// the NIM_* message and whose data starts with the window (32 bits) and id.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

namespace {

std::set<std::pair<std::uint32_t, std::uint32_t>> g_icons;

LRESULT CALLBACK TrayProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (!cds || cds->cbData < 8) return FALSE;
    std::uint32_t window = 0, id = 0;
    std::memcpy(&window, cds->lpData, 4);
    std::memcpy(&id, static_cast<const char*>(cds->lpData) + 4, 4);
    const auto icon = std::make_pair(window, id);
    bool ok = false;
    const char* name = "OTHER";
    switch (cds->dwData) {
      case NIM_ADD: name = "ADD"; ok = g_icons.insert(icon).second; break;
      case NIM_MODIFY: name = "MODIFY"; ok = g_icons.count(icon) > 0; break;
      case NIM_DELETE: name = "DELETE"; ok = g_icons.erase(icon) > 0; break;
      default: break;
    }
    std::printf("%s %u %u %d\n", name, window, id, ok ? 1 : 0);
    std::fflush(stdout);
    return ok;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

int main() {
  if (FindWindowA("Shell_TrayWnd", nullptr)) {
    std::printf("TRAY ALREADY THERE\n");
    return 2;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = TrayProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Shell_TrayWnd";
  if (!RegisterClassA(&wc)) return 1;
  HWND tray = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!tray) return 1;
  std::printf("READY\n");
  std::fflush(stdout);
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}

// Takes a program's tray icon away as a failing shell would: NIM_DELETE for
// the window handle given (decimal) and icon id 1.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
  nid.uID = 1;
  return Shell_NotifyIconA(NIM_DELETE, &nid) ? 0 : 1;
}

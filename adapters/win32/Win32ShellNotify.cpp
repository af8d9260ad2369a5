#include "adapters/win32/Win32ShellNotify.h"

#include "adapters/win32/native/NativeTray.h"

int32_t Win32ShellNotify::Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) {
  return native::ShellNotifyIcon(dwMessage, lpData);
}

#pragma once
// The notification area on Windows: Shell_NotifyIconA with the program's
// record, translated into the native structure on x86-64. The shell sends
// the icon's mouse activity to the record's window as its callback message.
#include "platform/ShellNotify.h"

class Win32ShellNotify : public IShellNotify {
 public:
  int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) override;
};

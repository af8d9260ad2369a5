#pragma once
// The notification area on Windows: Shell_NotifyIconA with the program's
// record, translated into the native structure on x86-64. The shell sends
// the icon's mouse activity to the record's window as its callback message.
// The icons added are kept: when the shell's task bar is made again
// (Explorer restarted, or started after the program) they are added again,
// and a refresh that the shell refuses because it lost the icon adds it.
// The shell counts as a tray host while it shows every icon added: a shell
// that refuses them (no task bar, Explorer gone) is none.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/ShellNotify.h"

class Win32ShellNotify : public IShellNotify {
 public:
  Win32ShellNotify();
  int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) override;
  // True while every icon added is in the shell's tray.
  bool IconsShown() const;
  bool HostPresent() const { return IconsShown(); }
  // Told when the shell starts or stops showing the icons.
  std::function<void(bool present)> onHostChanged;

 private:
  void AddAgain();
  void TellIfChanged(bool wasPresent);
  struct Icon {
    NotifyIconBytes record;
    bool shown = false;
  };
  std::map<uint64_t, Icon> icons_;  // by window and id
};

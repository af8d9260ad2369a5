#include "adapters/win32/Win32ShellNotify.h"

#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeTray.h"
#include "adapters/win32/native/NativeWindow.h"
#include "tray/NotifyIconData.h"

namespace {
uint64_t Key(const NotifyIconBytes& record) {
  const NOTIFYICONDATAA nid = NOTIFYICONDATAA::FromBytes(record);
  return static_cast<uint64_t>(nid.hWnd) << 32 | nid.uID;
}
}  // namespace

Win32ShellNotify::Win32ShellNotify() {
  native::OnProgramMessage(native::RegisterMessage("TaskbarCreated"), [this] { AddAgain(); });
}

int32_t Win32ShellNotify::Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) {
  const uint64_t key = Key(lpData);
  const bool wasPresent = HostPresent();
  int32_t result = native::ShellNotifyIcon(dwMessage, lpData);
  switch (dwMessage) {
    case NIM_ADD:
      icons_[key] = {lpData, result != 0};
      break;
    case NIM_MODIFY: {
      const auto it = icons_.find(key);
      if (it == icons_.end()) break;
      it->second.record = lpData;
      if (!result) result = native::ShellNotifyIcon(NIM_ADD, lpData);  // the shell lost it
      it->second.shown = result != 0;
      break;
    }
    case NIM_DELETE:
      icons_.erase(key);
      break;
    default:
      break;
  }
  TellIfChanged(wasPresent);
  return result;
}

bool Win32ShellNotify::IconsShown() const {
  for (const auto& [key, icon] : icons_)
    if (!icon.shown) return false;
  return true;
}

void Win32ShellNotify::AddAgain() {
  const bool wasPresent = HostPresent();
  for (auto& [key, icon] : icons_) {
    // A shell that still has the icon refuses a second add: it is shown.
    icon.shown = native::ShellNotifyIcon(NIM_ADD, icon.record) != 0 ||
                 native::ShellNotifyIcon(NIM_MODIFY, icon.record) != 0;
  }
  TellIfChanged(wasPresent);
}

void Win32ShellNotify::TellIfChanged(bool wasPresent) {
  const bool present = HostPresent();
  if (present == wasPresent || !onHostChanged) return;
  // Told from the message loop, not from inside the caller's tray update;
  // news that no longer holds by then is dropped.
  native::RunAfter(0, [this, present] {
    if (HostPresent() == present && onHostChanged) onHostChanged(present);
  });
}

#include "adapters/win32/Win32BreakServices.h"

#include "adapters/win32/native/NativeBreak.h"
#include "adapters/win32/native/NativeWindow.h"
#include "text/Translate.h"

void Win32Sound::Play(SoundEvent event) {
  // The reminder's sound where the scheme has one, else the older names.
  switch (event) {
    case SoundEvent::BreakStarts:
      native::PlayEventSound({"Notification.Reminder", "SystemNotification", "SystemAsterisk"});
      break;
    case SoundEvent::BreakEnds:
      native::PlayEventSound({"Notification.Default", "SystemAsterisk"});
      break;
  }
}

void Win32ScreenLocker::Lock(std::function<void(const std::string& why)> failed) {
  std::string why;
  if (native::LockTheWorkstation(why)) return;
  if (why.empty()) why = tx("the system refused");
  // Told after the break screen is up, as on the other desktops.
  native::RunAfter(0, [failed, why] {
    if (failed) failed(why);
  });
}

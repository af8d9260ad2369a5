#include "adapters/win32/native/NativeBreak.h"

#include <windows.h>
#include <mmsystem.h>

#include "adapters/win32/native/NativeSystem.h"

namespace native {

namespace {
// True when the user's sound scheme gives the alias a sound file.
bool AliasHasSound(const std::string& alias) {
  const std::string key = "AppEvents\\Schemes\\Apps\\.Default\\" + alias + "\\.Current";
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  DWORD type = 0;
  if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), nullptr,
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, path,
                   &size) != ERROR_SUCCESS)
    return false;
  return path[0] != '\0';
}
}  // namespace

bool PlayEventSound(const std::vector<std::string>& aliases) {
  for (const std::string& alias : aliases) {
    if (!AliasHasSound(alias)) continue;
    // Asynchronous; no default beep in place of a sound that cannot play.
    return PlaySoundA(alias.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT) != FALSE;
  }
  return false;
}

bool LockTheWorkstation(std::string& why) {
  if (LockWorkStation()) return true;
  why = LastErrorText();
  return false;
}

}  // namespace native

/*
 * Forwards each registry call to the native layer and casts the result to LONG. Nothing is thrown
 * or retried here, so the caller must check the returned code, where 0 means success by the
 * Windows convention. A key that was opened or created stays open until the caller passes it to
 * RegCloseKey.
 */
#include "adapters/win32/Win32Registry.h"

#include "adapters/win32/native/NativeRegistry.h"

LONG Win32Registry::RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD options,
                                  REGSAM access, HKEY* result) {
  return static_cast<LONG>(native::OpenKey(key, subKey, options, access, result));
}

LONG Win32Registry::RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD options,
                                    REGSAM access, HKEY* result, DWORD* disposition) {
  return static_cast<LONG>(native::CreateKey(key, subKey, options, access, result, disposition));
}

// As in the Windows call, size is the buffer's capacity on entry and the value's byte count on
// return.
LONG Win32Registry::RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type,
                                     std::uint8_t* data, DWORD* size) {
  return static_cast<LONG>(native::QueryValue(key, valueName, type, data, size));
}

LONG Win32Registry::RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                                   const std::uint8_t* data, DWORD size) {
  return static_cast<LONG>(native::SetValue(key, valueName, type, data, size));
}

LONG Win32Registry::RegDeleteValueA(HKEY key, const std::string& valueName) {
  return static_cast<LONG>(native::DeleteValue(key, valueName));
}

LONG Win32Registry::RegCloseKey(HKEY key) { return static_cast<LONG>(native::CloseKey(key)); }

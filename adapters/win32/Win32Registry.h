#pragma once
// The per-user registry on Windows: advapi32 on the real HKEY_CURRENT_USER,
// its return codes passed through unchanged. The Run key is the real one
// too (SOFTWARE\Microsoft\Windows\CurrentVersion\Run).
#include "platform/Registry.h"

class Win32Registry : public IRegistry {
 public:
  LONG RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                     HKEY* result) override;
  LONG RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                       HKEY* result, DWORD* disposition) override;
  LONG RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type, std::uint8_t* data,
                        DWORD* size) override;
  LONG RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                      const std::uint8_t* data, DWORD size) override;
  LONG RegDeleteValueA(HKEY key, const std::string& valueName) override;
  LONG RegCloseKey(HKEY key) override;
};

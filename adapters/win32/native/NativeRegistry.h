#pragma once
// advapi32's registry functions on the real per-user registry. Keys are
// passed as numbers: the predefined roots by their 32-bit values
// (0x80000001 is HKEY_CURRENT_USER), opened keys as the handles these
// functions return. Return codes are the Win32 ones, unchanged.
#include <cstdint>
#include <string>

namespace native {

long OpenKey(std::uintptr_t key, const std::string& subKey, std::uint32_t options,
                std::uint32_t access, std::uintptr_t* result);
long CreateKey(std::uintptr_t key, const std::string& subKey, std::uint32_t options,
                  std::uint32_t access, std::uintptr_t* result, std::uint32_t* disposition);
long QueryValue(std::uintptr_t key, const std::string& valueName, std::uint32_t* type,
                   std::uint8_t* data, std::uint32_t* size);
long SetValue(std::uintptr_t key, const std::string& valueName, std::uint32_t type,
                 const std::uint8_t* data, std::uint32_t size);
long DeleteValue(std::uintptr_t key, const std::string& valueName);
long CloseKey(std::uintptr_t key);
// Removes a key and everything below it (test clean-up).
long DeleteTree(std::uintptr_t key, const std::string& subKey);

}  // namespace native

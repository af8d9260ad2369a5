/*
 * Each routine opens its own key handle, handles a single value and closes the handle on every
 * return after a successful open.
 */
#include "settings/modRegistry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

bool WriteRegText(IRegistry& reg, HKEY root, const std::string& path, const std::string& name,
                  std::string& text) {
  HKEY key = 0;
  if (reg.RegCreateKeyExA(root, path, REG_OPTION_NON_VOLATILE, KEY_READ_WRITE_LINK, &key,
                          nullptr) != ERROR_SUCCESS)
    return false;
  // Reached only once the key is open, so a failed open leaves the caller's text as it was.
  if (text.empty()) text = " ";
  const LONG rc = reg.RegSetValueExA(key, name, REG_SZ,
                                     reinterpret_cast<const std::uint8_t*>(text.data()),
                                     static_cast<DWORD>(text.size()));
  reg.RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

std::string ReadRegText(IRegistry& reg, HKEY root, const std::string& path,
                        const std::string& name) {
  HKEY key = 0;
  if (reg.RegOpenKeyExA(root, path, 0, KEY_READ_WRITE_LINK, &key) != ERROR_SUCCESS) return {};
  // Zero-filled because stored text may lack a NUL, as WriteRegText leaves it: after the 6 bytes
  // of "Break!" the search below finds the zero at offset 6.
  std::uint8_t buffer[1024] = {};
  // Capacity on the way in; the query overwrites it with the data's length.
  DWORD length = sizeof buffer;
  DWORD type = REG_NONE;
  if (reg.RegQueryValueExA(key, name, &type, buffer, &length) != ERROR_SUCCESS) {
    reg.RegCloseKey(key);
    return {};
  }
  // The buffer up to its first NUL; all of it when it holds none.
  const void* nul = std::memchr(buffer, 0, sizeof buffer);
  const size_t textLength =
      nul ? static_cast<size_t>(static_cast<const std::uint8_t*>(nul) - buffer) : sizeof buffer;
  std::string result;
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    result.assign(reinterpret_cast<const char*>(buffer), textLength);
  } else if (type == REG_DWORD) {
    // Lowest byte first: 2C 01 00 00 gives 0x12C and the text "&h12C". The top byte is made
    // unsigned before its shift, which could overflow an int.
    const std::uint32_t value = static_cast<std::uint32_t>(buffer[0]) | buffer[1] << 8 |
                                buffer[2] << 16 | static_cast<std::uint32_t>(buffer[3]) << 24;
    char hex[16];
    std::snprintf(hex, sizeof hex, "&h%X", value);
    result = hex;
  }
  reg.RegCloseKey(key);
  return result;
}

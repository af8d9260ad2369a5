/*
 * Forwards registry calls to advapi32, turning numeric keys into HKEYs on the way in and opened
 * handles into numbers on the way out. Callers check the return code before using an output. A key
 * obtained from OpenKey or CreateKey stays open until it is passed to CloseKey.
 */
#include "adapters/win32/native/NativeRegistry.h"

#include <windows.h>

namespace native {
namespace {

// A predefined root is a sign-extended 32-bit value; anything else is a
// handle returned by an open or create.
HKEY Key(std::uintptr_t key) {
  // In a 64-bit build 0x80000001 becomes 0xFFFFFFFF80000001, the form HKEY_CURRENT_USER has there.
  if (key >= 0x80000000u && key <= 0x80000006u)
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(key)));
  return reinterpret_cast<HKEY>(key);
}

}  // namespace

long OpenKey(std::uintptr_t key, const std::string& subKey, std::uint32_t options,
                std::uint32_t access, std::uintptr_t* result) {
  HKEY opened = nullptr;
  const LONG rc = ::RegOpenKeyExA(Key(key), subKey.c_str(), options, access, &opened);
  // A failed open stores 0, so no earlier handle is left in result.
  if (result) *result = rc == ERROR_SUCCESS ? reinterpret_cast<std::uintptr_t>(opened) : 0;
  return rc;
}

long CreateKey(std::uintptr_t key, const std::string& subKey, std::uint32_t options,
                  std::uint32_t access, std::uintptr_t* result, std::uint32_t* disposition) {
  HKEY opened = nullptr;
  DWORD how = 0;
  const LONG rc = ::RegCreateKeyExA(Key(key), subKey.c_str(), 0, nullptr, options, access,
                                    nullptr, &opened, &how);
  if (result) *result = rc == ERROR_SUCCESS ? reinterpret_cast<std::uintptr_t>(opened) : 0;
  if (disposition) *disposition = how;
  return rc;
}

long QueryValue(std::uintptr_t key, const std::string& valueName, std::uint32_t* type,
                   std::uint8_t* data, std::uint32_t* size) {
  // The size goes in as the buffer's capacity and comes back as the data's length; with
  // ERROR_MORE_DATA it is the length needed.
  DWORD t = 0, n = size ? *size : 0;
  const LONG rc = ::RegQueryValueExA(Key(key), valueName.c_str(), nullptr, type ? &t : nullptr,
                                     data, size ? &n : nullptr);
  if (type) *type = t;
  if (size) *size = n;
  return rc;
}

long SetValue(std::uintptr_t key, const std::string& valueName, std::uint32_t type,
                 const std::uint8_t* data, std::uint32_t size) {
  // For string types size must count the terminating null, which is not added here.
  return ::RegSetValueExA(Key(key), valueName.c_str(), 0, type, data, size);
}

long DeleteValue(std::uintptr_t key, const std::string& valueName) {
  return ::RegDeleteValueA(Key(key), valueName.c_str());
}

long CloseKey(std::uintptr_t key) { return ::RegCloseKey(Key(key)); }

long DeleteTree(std::uintptr_t key, const std::string& subKey) {
  return ::RegDeleteTreeA(Key(key), subKey.c_str());
}

}  // namespace native

#pragma once
// The per-user registry, as the settings store calls it: keys opened by path
// under a root, values of a type holding bytes. Key paths are "\"-separated;
// a trailing "\" names the same key. Key and value names compare without
// regard to case (ASCII letters); a key keeps the case it was created with.
// Texts are passed as bytes in the program's code page (UTF-8 on Linux).
#include <cstdint>
#include <string>

using HKEY = std::uintptr_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using REGSAM = std::uint32_t;

inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;

// Return codes.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Key options and access.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr REGSAM KEY_READ_WRITE_LINK = 0x2003F;  // KEY_READ | KEY_WRITE | KEY_CREATE_LINK

// RegCreateKeyExA's disposition.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // Opens an existing key: 0 with *result set, 2 when the key does not exist,
  // another code on any other failure.
  virtual LONG RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                             HKEY* result) = 0;
  // Opens a key, creating it (and its missing parents) when absent; default
  // security. disposition may be null.
  virtual LONG RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                               HKEY* result, DWORD* disposition) = 0;
  // Reads a value. type, data and size may each be null. Without data it only
  // tells whether the value exists (0) or not (2), and its size when size is
  // given. With data, *size is the buffer's length on entry and the data's
  // length on return; 234 when the data is longer than the buffer.
  virtual LONG RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type,
                                std::uint8_t* data, DWORD* size) = 0;
  virtual LONG RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                              const std::uint8_t* data, DWORD size) = 0;
  virtual LONG RegDeleteValueA(HKEY key, const std::string& valueName) = 0;
  virtual LONG RegCloseKey(HKEY key) = 0;

  // The changes made from BeginChanges to EndChanges reach the store
  // together or not at all, where the store can do that. EndChanges returns
  // "" when everything was written, otherwise a text for the user naming
  // what could not be written and why (the calls in between may already
  // have answered 0 for changes that are written only at the end).
  virtual void BeginChanges() {}
  virtual std::string EndChanges() { return {}; }
};

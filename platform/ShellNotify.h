#pragma once
// The notification area (tray) of the desktop shell: one call that adds,
// changes or removes an icon described by a NOTIFYICONDATAA record, passed as
// the record's bytes (the first version of the structure, 88 bytes,
// little-endian).
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t NIM_ADD = 0;
inline constexpr uint32_t NIM_MODIFY = 1;
inline constexpr uint32_t NIM_DELETE = 2;

// uFlags: which of the record's fields carry a value.
inline constexpr uint32_t NIF_MESSAGE = 1;
inline constexpr uint32_t NIF_ICON = 2;
inline constexpr uint32_t NIF_TIP = 4;

inline constexpr std::size_t NOTIFYICONDATAA_SIZE = 88;
using NotifyIconBytes = std::array<uint8_t, NOTIFYICONDATAA_SIZE>;

class IShellNotify {
 public:
  virtual ~IShellNotify() = default;
  // Returns nonzero when the shell took the request. The icon's mouse
  // activity comes back as the record's uCallbackMessage sent to its hWnd,
  // with uID in wParam and the mouse message number in lParam.
  virtual int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) = 0;
};

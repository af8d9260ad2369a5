/*
 * Reads the cursor in screen coordinates and a key's state as a signed value, negative while the
 * key is down.
 */
#include "adapters/win32/native/NativeInput.h"

#include <windows.h>

namespace native {

bool GetCursorPos(std::int32_t& x, std::int32_t& y) {
  POINT pt{};
  const bool ok = ::GetCursorPos(&pt) != 0;
  x = pt.x;
  y = pt.y;
  return ok;
}

std::int16_t GetAsyncKeyState(std::int32_t virtualKey) {
  return static_cast<std::int16_t>(::GetAsyncKeyState(virtualKey));
}

}  // namespace native

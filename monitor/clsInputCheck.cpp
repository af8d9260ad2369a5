/*
 * Polls the cursor first, then key codes 0 to 255, stopping at the first input found.
 */
#include "monitor/clsInputCheck.h"

bool clsInputCheck::InputCheck() {
  try {
    input_.GetCursorPos(current_);
    if (current_.x != previous_.x || current_.y != previous_.y) {
      previous_ = current_;
      return true;
    }
    for (int32_t vk = 0; vk <= 255; ++vk) {
      const auto state = static_cast<uint16_t>(input_.GetAsyncKeyState(vk));
      // 0x8000 means down now, 0x0001 pressed since the last query.
      if ((state & 0x8001u) != 0) return true;
    }
    return false;
  } catch (...) {
    return false;
  }
}

#pragma once
// user32's cursor and key-state queries.
#include <cstdint>

namespace native {

bool GetCursorPos(std::int32_t& x, std::int32_t& y);
std::int16_t GetAsyncKeyState(std::int32_t virtualKey);

}  // namespace native

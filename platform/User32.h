#pragma once
// Cursor and key-state queries with their Win32 meaning, and SetWindowPos values.
#include <cstdint>

struct POINTAPI {
  int32_t x = 0;
  int32_t y = 0;
};

inline constexpr int HWND_TOPMOST = -1;
inline constexpr int HWND_NOTOPMOST = -2;
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;

class IInput {
 public:
  virtual ~IInput() = default;
  // Fills pt with the cursor's screen position; the result is not used.
  virtual bool GetCursorPos(POINTAPI& pt) = 0;
  // Bit 15 (0x8000): the key is down now. Bit 0 (0x0001): it was pressed since
  // the previous query. Virtual-key codes 1 to 255; 1, 2, 4, 5, 6 are mouse buttons.
  virtual int16_t GetAsyncKeyState(int32_t vKey) = 0;
};

#pragma once
// Cursor and key state from user32, as they are.
#include "platform/User32.h"

class Win32Input : public IInput {
 public:
  bool GetCursorPos(POINTAPI& pt) override;
  int16_t GetAsyncKeyState(int32_t vKey) override;
};

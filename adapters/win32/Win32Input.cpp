/*
 * Passes cursor and key queries straight to the native layer, results unchanged.
 */
#include "adapters/win32/Win32Input.h"

#include "adapters/win32/native/NativeInput.h"

bool Win32Input::GetCursorPos(POINTAPI& pt) { return native::GetCursorPos(pt.x, pt.y); }

int16_t Win32Input::GetAsyncKeyState(int32_t vKey) { return native::GetAsyncKeyState(vKey); }

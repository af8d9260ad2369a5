#pragma once
// Windows virtual-key codes for X key symbols and pointer buttons.
#include <X11/X.h>

// A key without a code of its own still counts as a key: it reports this one.
inline constexpr int kUnmappedKey = 0xFF;

inline constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04,
                     VK_XBUTTON1 = 0x05, VK_XBUTTON2 = 0x06;

// The code a Windows keyboard reports for the key's symbol, or kUnmappedKey.
int VirtualKeyOf(KeySym s);

// The generic Shift, Control or Alt code reported beside a sided one; 0 for others.
int GenericKeyOf(int vk);

// The code of a pointer button; 0 for the wheel (4 to 7), which is no key.
int VirtualButtonOf(int button);

/*
 * Three stateless lookups turn X key symbols and pointer button numbers into codes that fit the
 * 256-bit key sets of X11Input. Its constructor runs VirtualKeyOf once per keycode and stores the
 * results, so a later press costs only a table read. GenericKeyOf and VirtualButtonOf run each
 * time presses or held keys are marked, and a 0 from either means there is nothing to mark.
 */
#include "adapters/x11/VirtualKeys.h"

#include <X11/keysym.h>

int VirtualKeyOf(KeySym s) {
  // Both letter cases share one code: XK_c and XK_C each lie 2 past their range's start, giving
  // 0x43.
  if (s >= XK_a && s <= XK_z) return 0x41 + static_cast<int>(s - XK_a);
  if (s >= XK_A && s <= XK_Z) return 0x41 + static_cast<int>(s - XK_A);
  if (s >= XK_0 && s <= XK_9) return 0x30 + static_cast<int>(s - XK_0);
  if (s >= XK_F1 && s <= XK_F24) return 0x70 + static_cast<int>(s - XK_F1);
  if (s >= XK_KP_0 && s <= XK_KP_9) return 0x60 + static_cast<int>(s - XK_KP_0);
  switch (s) {
    case XK_BackSpace: return 0x08;
    case XK_Tab: case XK_ISO_Left_Tab: return 0x09;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    case XK_Pause: return 0x13;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return 0x1B;
    case XK_space: return 0x20;
    case XK_Prior: return 0x21;
    case XK_Next: return 0x22;
    case XK_End: return 0x23;
    case XK_Home: return 0x24;
    case XK_Left: return 0x25;
    case XK_Up: return 0x26;
    case XK_Right: return 0x27;
    case XK_Down: return 0x28;
    case XK_Print: return 0x2C;
    case XK_Insert: return 0x2D;
    case XK_Delete: return 0x2E;
    case XK_Super_L: return 0x5B;
    case XK_Super_R: return 0x5C;
    case XK_Menu: return 0x5D;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_Num_Lock: return 0x90;
    case XK_Scroll_Lock: return 0x91;
    case XK_Shift_L: return 0xA0;
    case XK_Shift_R: return 0xA1;
    case XK_Control_L: return 0xA2;
    case XK_Control_R: return 0xA3;
    case XK_Alt_L: return 0xA4;
    case XK_Alt_R: case XK_ISO_Level3_Shift: return 0xA5;
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    case XK_less: return 0xE2;
    // NoSymbol lands here too, so a keycode without a symbol is stored as 0xFF, and its press
    // still counts.
    default: return kUnmappedKey;
  }
}

int GenericKeyOf(int vk) {
  if (vk == 0xA0 || vk == 0xA1) return 0x10;
  if (vk == 0xA2 || vk == 0xA3) return 0x11;
  if (vk == 0xA4 || vk == 0xA5) return 0x12;
  // Mark tests this result as a condition, so 0 sets no second bit.
  return 0;
}

int VirtualButtonOf(int button) {
  switch (button) {
    case 1: return VK_LBUTTON;
    // X numbers the middle button before the right one, the reverse of the Windows codes.
    case 2: return VK_MBUTTON;
    case 3: return VK_RBUTTON;
    case 8: return VK_XBUTTON1;
    case 9: return VK_XBUTTON2;
    default: return 0;  // the wheel (4 to 7) is no key
  }
}

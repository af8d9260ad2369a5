#include "adapters/x11/X11Input.h"

#include <QCursor>
#include <array>
#include <bitset>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {

constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04, VK_XBUTTON1 = 0x05,
              VK_XBUTTON2 = 0x06;
constexpr int kUnmappedKey = 0xFF;  // keys without a virtual-key code still count

// The virtual-key code of a key symbol, as a Windows keyboard would report it.
int VirtualKeyOf(KeySym s) {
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
    default: return kUnmappedKey;
  }
}

// The generic code Windows also reports for a left or right modifier.
int GenericOf(int vk) {
  if (vk == 0xA0 || vk == 0xA1) return 0x10;
  if (vk == 0xA2 || vk == 0xA3) return 0x11;
  if (vk == 0xA4 || vk == 0xA5) return 0x12;
  return 0;
}

int VirtualButtonOf(int button) {
  switch (button) {
    case 1: return VK_LBUTTON;
    case 2: return VK_MBUTTON;
    case 3: return VK_RBUTTON;
    case 8: return VK_XBUTTON1;
    case 9: return VK_XBUTTON2;
    default: return 0;  // the wheel (4 to 7) is no key
  }
}

class X11Input : public IInput {
 public:
  explicit X11Input(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
    int min = 0, max = 0;
    XDisplayKeycodes(dpy_, &min, &max);
    for (int kc = min; kc <= max && kc < 256; ++kc)
      keyVk_[kc] = VirtualKeyOf(XkbKeycodeToKeysym(dpy_, static_cast<KeyCode>(kc), 0, 0));
    SelectRawEvents();
  }
  ~X11Input() override { XCloseDisplay(dpy_); }

  bool GetCursorPos(POINTAPI& pt) override {
    Window rootRet, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(dpy_, root_, &rootRet, &child, &rx, &ry, &wx, &wy, &mask)) return false;
    pt.x = rx;
    pt.y = ry;
    return true;
  }

  int16_t GetAsyncKeyState(int32_t vKey) override {
    if (vKey < 0 || vKey > 255) return 0;
    // Each sweep through the codes starts from a fresh snapshot.
    if (vKey <= lastQueried_) Refresh();
    lastQueried_ = vKey;
    uint16_t state = 0;
    if (down_[vKey]) state |= 0x8000;
    if (pressed_[vKey]) {
      state |= 0x0001;
      pressed_[vKey] = false;  // reported once, as "since the previous query"
    }
    return static_cast<int16_t>(state);
  }

 private:
  void SelectRawEvents() {
    int event = 0, error = 0;
    if (!XQueryExtension(dpy_, "XInputExtension", &xiOpcode_, &event, &error)) return;
    int major = 2, minor = 0;
    if (XIQueryVersion(dpy_, &major, &minor) != Success) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(dpy_, root_, &mask, 1);
    XFlush(dpy_);
    haveXi_ = true;
  }

  void Mark(std::bitset<256>& set, int vk) {
    if (vk <= 0 || vk > 255) return;
    set[vk] = true;
    if (const int generic = GenericOf(vk)) set[generic] = true;
  }

  void Refresh() {
    // Presses since the previous sweep.
    while (haveXi_ && XPending(dpy_) > 0) {
      XEvent ev;
      XNextEvent(dpy_, &ev);
      XGenericEventCookie* cookie = &ev.xcookie;
      if (cookie->type != GenericEvent || cookie->extension != xiOpcode_) continue;
      if (!XGetEventData(dpy_, cookie)) continue;
      const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
      if (cookie->evtype == XI_RawKeyPress && raw->detail >= 0 && raw->detail < 256)
        Mark(pressed_, keyVk_[raw->detail]);
      else if (cookie->evtype == XI_RawButtonPress)
        Mark(pressed_, VirtualButtonOf(raw->detail));
      XFreeEventData(dpy_, cookie);
    }
    // Keys and buttons down now.
    down_.reset();
    char keys[32] = {};
    XQueryKeymap(dpy_, keys);
    for (int kc = 0; kc < 256; ++kc)
      if (keys[kc / 8] & (1 << (kc % 8))) Mark(down_, keyVk_[kc] ? keyVk_[kc] : kUnmappedKey);
    Window rootRet, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    if (XQueryPointer(dpy_, root_, &rootRet, &child, &rx, &ry, &wx, &wy, &mask)) {
      if (mask & Button1Mask) Mark(down_, VK_LBUTTON);
      if (mask & Button2Mask) Mark(down_, VK_MBUTTON);
      if (mask & Button3Mask) Mark(down_, VK_RBUTTON);
    }
  }

  Display* dpy_;
  Window root_;
  int xiOpcode_ = -1;
  bool haveXi_ = false;
  int lastQueried_ = 256;  // the first query starts a sweep
  std::array<int, 256> keyVk_{};
  std::bitset<256> down_, pressed_;
};

// Without an X display: the cursor through Qt, no keys.
class CursorOnlyInput : public IInput {
 public:
  bool GetCursorPos(POINTAPI& pt) override {
    const QPoint p = QCursor::pos();
    pt.x = p.x();
    pt.y = p.y();
    return true;
  }
  int16_t GetAsyncKeyState(int32_t) override { return 0; }
};

}  // namespace

std::unique_ptr<IInput> CreateX11Input() {
  if (Display* dpy = XOpenDisplay(nullptr)) return std::make_unique<X11Input>(dpy);
  return std::make_unique<CursorOnlyInput>();
}

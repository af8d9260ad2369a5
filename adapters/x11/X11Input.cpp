#include "adapters/x11/X11Input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QSocketNotifier>
#include <array>
#include <bitset>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "adapters/x11/VirtualKeys.h"

namespace {

using KeySet = std::bitset<256>;

// Sets a code and, for a sided modifier, its generic code too.
void Mark(KeySet& set, int vk) {
  if (vk <= 0 || vk > 255) return;
  set[vk] = true;
  if (const int generic = GenericKeyOf(vk)) set[generic] = true;
}

// A private connection to the X server. The pointer and the keys down now are
// asked for; presses come as XInput2 raw events selected on the root window,
// which the server sends whatever window has the focus or a grab.
//
// "Pressed since the previous query" is kept per poll: GetCursorPos starts a
// poll and takes over the presses seen since the previous one. Presses from
// before that are dropped unreported: the poll in between either reported
// them or saw the cursor move, and in both cases the user was counted active
// already. The first sweep of codes after a poll starts (or after code 255)
// reads the keys and buttons down now once for all 256 codes.
class X11Input : public IInput {
 public:
  explicit X11Input(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
    keyVk_.fill(kUnmappedKey);
    int min = 0, max = 0;
    XDisplayKeycodes(dpy_, &min, &max);
    for (int kc = min; kc <= max && kc < 256; ++kc)
      keyVk_[kc] = VirtualKeyOf(XkbKeycodeToKeysym(dpy_, static_cast<KeyCode>(kc), 0, 0));
    SelectRawEvents();
    // With an event loop, the connection is read as events come, so that
    // nothing piles up while the detector is not polled (a break window or a
    // dialog open): what is kept is one bit per code.
    if (QCoreApplication::instance()) {
      notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(dpy_), QSocketNotifier::Read);
      QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    }
  }
  ~X11Input() override {
    notifier_.reset();
    XCloseDisplay(dpy_);
  }

  bool GetCursorPos(POINTAPI& pt) override {
    Window rootRet, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    // A round trip: every event the server sent before its reply is read now.
    const bool ok = XQueryPointer(dpy_, root_, &rootRet, &child, &rx, &ry, &wx, &wy, &mask);
    Drain();
    pressed_ = sincePoll_;
    sincePoll_.reset();
    lastQueried_ = 256;  // the next query starts a sweep
    if (!ok) return false;
    pt.x = rx;
    pt.y = ry;
    return true;
  }

  int16_t GetAsyncKeyState(int32_t vKey) override {
    if (vKey < 0 || vKey > 255) return 0;
    if (vKey <= lastQueried_) StartSweep();
    lastQueried_ = vKey;
    uint16_t state = 0;
    if (down_[vKey]) state |= 0x8000;
    if (pressed_[vKey]) {
      state |= 0x0001;
      pressed_[vKey] = false;  // reported once
    }
    return static_cast<int16_t>(state);
  }

 private:
  void SelectRawEvents() {
    int event = 0, error = 0;
    if (!XQueryExtension(dpy_, "XInputExtension", &xiOpcode_, &event, &error)) return;
    // From 2.1 on, raw events also come while a device is grabbed (an open
    // menu, a dragged window); 2.0 would hide them then.
    int major = 2, minor = 2;
    if (XIQueryVersion(dpy_, &major, &minor) != Success) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    // All devices: real keyboards and mice, and the server's test devices.
    XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(dpy_, root_, &mask, 1);
    XFlush(dpy_);
  }

  // Reads every queued event; raw presses are noted, the rest is dropped.
  void Drain() {
    while (XPending(dpy_) > 0) {
      XEvent ev;
      XNextEvent(dpy_, &ev);
      XGenericEventCookie* cookie = &ev.xcookie;
      if (cookie->type != GenericEvent || cookie->extension != xiOpcode_) continue;
      if (!XGetEventData(dpy_, cookie)) continue;
      const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
      if (cookie->evtype == XI_RawKeyPress && raw->detail >= 0 && raw->detail < 256)
        Mark(sincePoll_, keyVk_[raw->detail]);
      else if (cookie->evtype == XI_RawButtonPress)
        Mark(sincePoll_, VirtualButtonOf(raw->detail));
      XFreeEventData(dpy_, cookie);
    }
  }

  void StartSweep() {
    // Buttons down now; the pointer query also reads any presses sent so far.
    Window rootRet, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    down_.reset();
    if (XQueryPointer(dpy_, root_, &rootRet, &child, &rx, &ry, &wx, &wy, &mask)) {
      if (mask & Button1Mask) Mark(down_, VK_LBUTTON);
      if (mask & Button2Mask) Mark(down_, VK_MBUTTON);
      if (mask & Button3Mask) Mark(down_, VK_RBUTTON);
    }
    char keys[32] = {};
    XQueryKeymap(dpy_, keys);
    for (int kc = 0; kc < 256; ++kc)
      if (keys[kc / 8] & (1 << (kc % 8))) Mark(down_, keyVk_[kc]);
    Drain();
    pressed_ |= sincePoll_;
    sincePoll_.reset();
  }

  Display* dpy_;
  Window root_;
  int xiOpcode_ = -1;
  int lastQueried_ = 256;  // the first query starts a sweep
  std::array<int, 256> keyVk_{};
  KeySet down_;       // down at the start of the current sweep
  KeySet pressed_;    // pressed since the previous poll, not yet reported
  KeySet sincePoll_;  // pressed since pressed_ was last filled
  std::unique_ptr<QSocketNotifier> notifier_;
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

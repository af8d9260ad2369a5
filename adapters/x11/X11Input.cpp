#include "adapters/x11/X11Input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <bit>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

#include "adapters/x11/PollPrefetch.h"
#include "adapters/x11/VirtualKeys.h"

namespace {

using KeySet = std::bitset<256>;

// Sets a code and, for a sided modifier, its generic code too.
void Mark(KeySet& set, int vk) {
  if (vk <= 0 || vk > 255) return;
  set[vk] = true;
  if (const int generic = GenericKeyOf(vk)) set[generic] = true;
}

// The pointer and the keys down now, as one pair of replies.
struct ServerState {
  bool onScreen = false;  // the pointer is on this root window's screen
  int x = 0, y = 0;
  KeySet down;
};

// A private connection to the X server. The pointer and the keys down now are
// asked for; presses come as XInput2 raw events selected on the root window,
// which the server sends whatever window has the focus or a grab.
//
// "Pressed since the previous query" is kept per poll: GetCursorPos starts a
// poll and takes over the presses seen since the previous one. Presses from
// before that are dropped unreported: the poll in between either reported
// them or saw the cursor move, and in both cases the user was counted active
// already. A poll asks for the pointer and the key map in one go (one flush,
// both replies read together); the first sweep of codes after it takes the
// keys and buttons down from those replies for all 256 codes. A further sweep
// in the same poll (after code 255) asks again.
//
// The tick polls once a second. Where the server has SYNC, the pointer and the
// key map for the next kAhead ticks are asked for in one go on a second
// connection (PollPrefetch), each answered by the server kLead before its
// tick is due: the tick reads its answers without a round trip and the
// thread wakes only for the tick, the server once a tick to make the answers
// and once every kAhead ticks to read the questions. What happened after the
// answers were made is still seen: presses come on this connection as
// always, and raw pointer motion after the answers makes the poll ask again
// at once. A pointer moved by XWarpPointer between the answers and the poll
// (kLead, more for a late tick) makes no raw event: the next poll sees it. A
// poll that finds no fresh answers (an extra poll, a timer started anew)
// asks on this connection, which an Await never holds up, lets the pending
// questions go and asks anew on its own rhythm.
class X11Input : public IInput {
 public:
  explicit X11Input(Display* dpy)
      : dpy_(dpy), conn_(XGetXCBConnection(dpy)), root_(DefaultRootWindow(dpy)) {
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
      // Answers asked for ahead need a poll to take them; this timer lets
      // them go when no poll comes for a whole batch (a break window or a
      // dialog open), and watches the connection again.
      prefetch_ = PollPrefetch::Open(root_, conn_);
      if (prefetch_) {
        unclaimed_ = std::make_unique<QTimer>();
        unclaimed_->setSingleShot(true);
        // Precise and a tick past the batch's last answer: a coarse timer may
        // fire up to a twentieth of its interval early, before the poll that
        // takes that answer, and the batch would be let go every time.
        unclaimed_->setTimerType(Qt::PreciseTimer);
        unclaimed_->setInterval((kAhead + 1) * kTick);
        QObject::connect(unclaimed_.get(), &QTimer::timeout, [this] { DropPrefetch(); });
      }
    }
  }
  ~X11Input() override {
    unclaimed_.reset();
    prefetch_.reset();
    notifier_.reset();
    XCloseDisplay(dpy_);
  }

  bool GetCursorPos(POINTAPI& pt) override {
    // Presses are read after the answers: every press the server handled
    // before it made them has come.
    const ServerState now = AtPoll();
    Drain();
    pressed_ = sincePoll_;
    sincePoll_.reset();
    lastQueried_ = 256;  // the next query starts a sweep
    downAtPoll_ = now.down;
    haveDownAtPoll_ = true;
    if (!now.onScreen) return false;
    pt.x = now.x;
    pt.y = now.y;
    return true;
  }

  // Called for up to 256 codes a tick. A code after the previous one and
  // before the next code that is down or pressed has nothing to report: two
  // comparisons. The rest is done once per sweep, or for a code to report.
  int16_t GetAsyncKeyState(int32_t vKey) override {
    if (static_cast<uint32_t>(vKey) > 255) return 0;
    if (vKey > lastQueried_ && vKey < nextHit_) {
      lastQueried_ = vKey;
      return 0;
    }
    return Query(vKey);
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

  // The answers for a poll: the newest of those asked for ahead when it has
  // come, is fresh and no motion came after it; otherwise asked for now.
  // Answers that are not fresh or not there mean the ticks keep another
  // rhythm now (a timer started anew, a late loop): the questions still
  // pending are let go and the next ones are asked on this poll's rhythm.
  ServerState AtPoll() {
    const Clock::time_point now = Clock::now();
    PointerAndKeymap got;
    bool fromPrefetch = false;
    if (prefetch_ && prefetch_->Pending()) {
      bool moved = false;
      PollPrefetch::Clock::time_point made;
      bool onRhythm = false;
      if (prefetch_->Take(now, got, moved, made)) {
        onRhythm = now - made <= kFreshFor;
        late_ = 0;
      } else if (prefetch_->Pending() && now - prefetch_->NextDue() > kLateBy) {
        // Due a while ago and not there: the server is behind its own clock.
        // One that keeps missing it gets no more questions ahead.
        if (++late_ >= kLateLimit) ClosePrefetch();
      }
      fromPrefetch = onRhythm && !moved;
      if (prefetch_ && !onRhythm) prefetch_->Drop();
    }
    const ServerState state = fromPrefetch ? StateOf(got) : AskNow();
    if (prefetch_ && prefetch_->Broken()) ClosePrefetch();
    if (prefetch_ && !prefetch_->Pending()) {
      prefetch_->Ask(now + kTick - kLead, kTick, kAhead);
      // Restarted with each batch rather than at each poll: polls that stop
      // in the middle of one leave their answers to the poll that comes, or
      // to this timer at its end.
      unclaimed_->start();
      // Presses wait in the socket for the poll, which reads them anyway.
      notifier_->setEnabled(false);
    }
    return state;
  }

  // Both queries sent with one flush, then both replies read.
  ServerState AskNow() {
    const xcb_query_pointer_cookie_t pointer = xcb_query_pointer(conn_, root_);
    const xcb_query_keymap_cookie_t keymap = xcb_query_keymap(conn_);
    xcb_flush(conn_);
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(conn_, pointer, nullptr);
    xcb_query_keymap_reply_t* k = xcb_query_keymap_reply(conn_, keymap, nullptr);
    PointerAndKeymap got;
    ReadReplies(p, k, got);
    std::free(p);
    std::free(k);
    return StateOf(got);
  }

  ServerState StateOf(const PointerAndKeymap& got) const {
    ServerState state;
    state.onScreen = got.onScreen;
    state.x = got.x;
    state.y = got.y;
    if (got.buttons & XCB_BUTTON_MASK_1) Mark(state.down, VK_LBUTTON);
    if (got.buttons & XCB_BUTTON_MASK_2) Mark(state.down, VK_MBUTTON);
    if (got.buttons & XCB_BUTTON_MASK_3) Mark(state.down, VK_RBUTTON);
    // Most bytes of the key map are 0: only the keys down are looked at.
    for (int byte = 0; byte < 32; ++byte) {
      const unsigned bits = got.keys[byte];
      if (bits == 0) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (1u << bit)) Mark(state.down, keyVk_[byte * 8 + bit]);
    }
    return state;
  }

  [[gnu::noinline]] int16_t Query(int vKey) {
    if (vKey <= lastQueried_) StartSweep();
    lastQueried_ = vKey;
    uint16_t state = 0;
    if (down_[vKey]) state |= 0x8000;
    if (pressed_[vKey]) {
      state |= 0x0001;
      pressed_[vKey] = false;  // reported once
      if (!down_[vKey]) hits_[vKey >> 6] &= ~(uint64_t{1} << (vKey & 63));
    }
    nextHit_ = NextHit(vKey + 1);
    return static_cast<int16_t>(state);
  }

  // The first code from `from` on that is down or pressed; 256 for none.
  int NextHit(int from) const {
    for (int word = from >> 6; word < 4; ++word) {
      uint64_t bits = hits_[word];
      if (word == from >> 6) bits &= ~uint64_t{0} << (from & 63);
      if (bits != 0) return word * 64 + std::countr_zero(bits);
    }
    return 256;
  }

  // Lets the questions asked ahead go when no poll came to take their
  // answers; the connection is watched again meanwhile.
  void DropPrefetch() {
    if (!prefetch_) return;
    unclaimed_->stop();
    prefetch_->Drop();
    notifier_->setEnabled(true);
  }

  void ClosePrefetch() {
    unclaimed_->stop();  // kept: this may run inside its own timeout
    prefetch_.reset();
    notifier_->setEnabled(true);
  }

  void StartSweep() {
    // The keys and buttons down as the poll's replies gave them; a second
    // sweep in one poll asks again.
    if (haveDownAtPoll_) {
      // The poll has just read the connection: a press that came since then is
      // kept for the next poll, which reports it.
      down_ = downAtPoll_;
      haveDownAtPoll_ = false;
    } else {
      down_ = AskNow().down;
      Drain();  // presses read since the poll started
      pressed_ |= sincePoll_;
      sincePoll_.reset();
    }
    // The codes this sweep reports something for, one bit each.
    const KeySet hits = down_ | pressed_;
    const KeySet word0(~0ull);
    for (int word = 0; word < 4; ++word) hits_[word] = ((hits >> (64 * word)) & word0).to_ullong();
  }

  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kTick{1000};  // the tick's period
  // How long before the tick the answers are made: room for a tick that comes
  // less than a period after the previous poll, as one does after a late one.
  static constexpr std::chrono::milliseconds kLead{50};
  // The oldest answer a poll takes: one made for a tick up to 250 ms late.
  static constexpr std::chrono::milliseconds kFreshFor = kLead + std::chrono::milliseconds(250);
  // Ticks asked for in one go: the server reads their questions in one
  // wake-up, so it wakes 1 + 1/kAhead times a tick.
  static constexpr int kAhead = 20;
  static constexpr std::chrono::milliseconds kLateBy{250};
  static constexpr int kLateLimit = 3;

  Display* dpy_;
  xcb_connection_t* conn_;  // the same connection, for requests sent together
  Window root_;
  int xiOpcode_ = -1;
  int lastQueried_ = 256;  // the first query starts a sweep
  int nextHit_ = 0;        // the next code after lastQueried_ to report something for
  std::array<int, 256> keyVk_{};
  KeySet down_;       // down at the start of the current sweep
  uint64_t hits_[4] = {};  // down_ | pressed_ as words, searched for nextHit_
  KeySet pressed_;    // pressed since the previous poll, not yet reported
  KeySet sincePoll_;  // pressed since pressed_ was last filled
  KeySet downAtPoll_;  // down as the poll's replies gave them
  bool haveDownAtPoll_ = false;  // not yet taken by a sweep
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<PollPrefetch> prefetch_;  // only with an event loop
  std::unique_ptr<QTimer> unclaimed_;
  int late_ = 0;  // answers dropped in a row before they came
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

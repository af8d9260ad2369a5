#pragma once
// The pointer and the key map asked for ahead of time, on an XCB connection of
// their own: the server holds each pair of questions back with a SYNC Await
// on its SERVERTIME counter and answers it shortly before a tick, so the tick
// finds the replies waiting in the socket and reads them without sleeping on
// a round trip. The questions for many ticks go out together: the server
// reads them in one go and then wakes once a tick, to make that tick's
// answers, rather than once more to read each tick's questions.
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

// The pointer and the keys down, as the server reported them.
struct PointerAndKeymap {
  bool onScreen = false;  // the pointer is on the asked root window's screen
  int x = 0, y = 0;
  uint16_t buttons = 0;             // the pointer's button mask
  std::array<uint8_t, 32> keys{};  // one bit per keycode
};

// Fills `out` from a QueryPointer and a QueryKeymap reply (either may be null).
void ReadReplies(const xcb_query_pointer_reply_t* pointer, const xcb_query_keymap_reply_t* keymap,
                 PointerAndKeymap& out);

class PollPrefetch {
 public:
  using Clock = std::chrono::steady_clock;

  // A connection of its own to the display named by DISPLAY, asking about
  // `root`; `control` is another connection to the same server, on which
  // pending questions are let go at once when they are no longer wanted.
  // Null when the server has no SYNC extension with a SERVERTIME counter or
  // no XInput 2, or cannot be reached.
  static std::unique_ptr<PollPrefetch> Open(uint32_t root, xcb_connection_t* control);
  ~PollPrefetch();
  PollPrefetch(const PollPrefetch&) = delete;
  PollPrefetch& operator=(const PollPrefetch&) = delete;

  // Asks for the pointer and the key map at `count` moments, the first at
  // `first`, then one every `period`, all in one flush. From the first
  // moment on raw pointer motion is watched too, so that a move after an
  // answer was made is known when it is taken.
  void Ask(Clock::time_point first, std::chrono::milliseconds period, int count);
  bool Pending() const { return !asked_.empty(); }
  // When the first answer not yet come is due (by this side's clock).
  Clock::time_point NextDue() const { return asked_.front().due; }
  // Never waits: false when no answer due by `now` has come since the last
  // Take (the rest stay pending). Otherwise takes every such answer, fills
  // `out` from the newest, `madeAt` with the moment it was asked for, and
  // sets `movedSince` when the pointer moved after it was made.
  bool Take(Clock::time_point now, PointerAndKeymap& out, bool& movedSince,
            Clock::time_point& madeAt);
  // Lets every pending question be answered at once, drops the answers and
  // stops watching motion.
  void Drop();
  // The connection failed; nothing more can be asked on it.
  bool Broken() const;

 private:
  struct Asked {
    Clock::time_point due;
    xcb_query_pointer_cookie_t pointer;
    xcb_query_keymap_cookie_t keymap;
  };
  PollPrefetch(xcb_connection_t* conn, xcb_connection_t* control, uint32_t root,
               uint32_t serverTime, uint32_t release, uint8_t xiOpcode, int64_t offsetMs);
  void SelectMotion(bool on);
  bool MovedAfter(uint32_t sequence, bool read);
  void ReadOffset();

  xcb_connection_t* conn_;
  xcb_connection_t* control_;
  uint32_t root_;
  uint32_t serverTime_;  // the SERVERTIME counter
  uint32_t release_;     // a counter of ours on `control`: raising it lets the Awaits go
  uint32_t released_ = 0;  // its value
  uint8_t xiOpcode_;     // XInput's major opcode, as its events carry it
  bool watching_ = false;  // raw motion selected
  // SERVERTIME minus this side's clock, in milliseconds; checked anew with
  // each batch of questions, whose first request asks for the counter.
  int64_t offsetMs_;
  bool offsetAsked_ = false;
  xcb_sync_query_counter_cookie_t offsetCookie_{};
  Clock::time_point offsetAskedAt_;
  std::deque<Asked> asked_;
};

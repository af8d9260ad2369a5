#pragma once
// The pointer and the key map asked for ahead of time, on an XCB connection of
// their own: the server holds the questions back with a SYNC Await on its
// SERVERTIME counter and answers them shortly before the next tick, so the
// tick finds the replies waiting in the socket and reads them without
// sleeping on a round trip.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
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
  // A connection of its own to the display named by DISPLAY, asking about
  // `root`; null when the server has no SYNC extension with a SERVERTIME
  // counter or no XInput 2, or cannot be reached.
  static std::unique_ptr<PollPrefetch> Open(uint32_t root);
  ~PollPrefetch();
  PollPrefetch(const PollPrefetch&) = delete;
  PollPrefetch& operator=(const PollPrefetch&) = delete;

  // Asks for the pointer and the key map `afterMs` from now by the server's
  // clock. From that moment raw pointer motion is watched too, so that a move
  // after the answers were made is known when they are taken.
  void Ask(uint32_t afterMs);
  bool Pending() const { return pending_; }
  // Never waits: false while the answers have not come yet (they stay
  // pending). Otherwise fills `out`, sets `movedSince` when the pointer moved
  // after the answers were made, and stops watching motion; that request goes
  // out with the next Ask, which is meant to follow at once.
  bool Take(PointerAndKeymap& out, bool& movedSince);
  // Drops pending answers and stops watching motion. False when the answers
  // had not come: the server is behind its own clock.
  bool Drop();
  // The connection failed; nothing more can be asked on it.
  bool Broken() const;

 private:
  PollPrefetch(xcb_connection_t* conn, uint32_t root, uint32_t serverTime, uint8_t xiOpcode);
  void SelectMotion(bool on);
  bool MovedAfter(uint32_t sequence);

  xcb_connection_t* conn_;
  uint32_t root_;
  uint32_t serverTime_;  // the SERVERTIME counter
  uint8_t xiOpcode_;     // XInput's major opcode, as its events carry it
  bool pending_ = false;
  xcb_query_pointer_cookie_t pointer_{};
  xcb_query_keymap_cookie_t keymap_{};
};

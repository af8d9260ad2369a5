#include "adapters/x11/PollPrefetch.h"

#include <xcb/sync.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// XInput 2 is spoken here with two requests of its own encoding, so that no
// XCB library for it has to be loaded (the toolkit does not load one).
xcb_extension_t gXInput = {"XInputExtension", 0};
constexpr uint8_t kXISelectEvents = 46;
constexpr uint8_t kXIQueryVersion = 47;
constexpr uint16_t kXIAllDevices = 0;
constexpr uint16_t kRawMotion = 17;

struct XIQueryVersionRequest {
  uint8_t majorOpcode, minorOpcode;
  uint16_t length;
  uint16_t majorVersion, minorVersion;
};

struct XIQueryVersionReply {
  uint8_t responseType, pad0;
  uint16_t sequence;
  uint32_t length;
  uint16_t majorVersion, minorVersion;
  uint8_t pad1[20];
};

// XISelectEvents on one window with one mask of four bytes.
struct XISelectEventsRequest {
  uint8_t majorOpcode, minorOpcode;
  uint16_t length;
  uint32_t window;
  uint16_t numMasks, pad0;
  uint16_t deviceId, maskLength;  // in four-byte units
  uint8_t mask[4];
};

// From 2.1 on raw events come also while another client grabs the device.
bool HasRawEventsUnderGrabs(xcb_connection_t* c) {
  XIQueryVersionRequest req{};
  req.majorVersion = 2;
  req.minorVersion = 2;
  const xcb_protocol_request_t kind = {1, &gXInput, kXIQueryVersion, 0};
  iovec parts[3];
  parts[2] = {&req, sizeof req};
  const unsigned int seq = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &kind);
  xcb_generic_error_t* error = nullptr;
  auto* reply = static_cast<XIQueryVersionReply*>(xcb_wait_for_reply(c, seq, &error));
  std::free(error);
  const bool ok = reply && (reply->majorVersion > 2 ||
                            (reply->majorVersion == 2 && reply->minorVersion >= 1));
  std::free(reply);
  return ok;
}

// The SERVERTIME system counter, or 0 without it. The list is read from the
// reply's bytes: XCB's accessors place each name two bytes too far (the entry
// is 14 bytes before its name, XCB's structure 16).
uint32_t ServerTimeCounter(xcb_connection_t* c) {
  xcb_sync_initialize_reply_t* init =
      xcb_sync_initialize_reply(c, xcb_sync_initialize(c, 3, 1), nullptr);
  if (!init) return 0;
  std::free(init);
  xcb_sync_list_system_counters_reply_t* list =
      xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
  if (!list) return 0;
  // Each entry: counter (4 bytes), resolution (8), name length (2), name,
  // padded to a multiple of four bytes.
  const auto* bytes = reinterpret_cast<const uint8_t*>(list);
  const uint8_t* end = bytes + 32 + size_t{list->length} * 4;
  const uint8_t* p = bytes + 32;
  uint32_t counter = 0;
  for (uint32_t i = 0; i < list->counters_len && end - p >= 14; ++i) {
    uint32_t id = 0;
    uint16_t length = 0;
    std::memcpy(&id, p, 4);
    std::memcpy(&length, p + 12, 2);
    if (end - p - 14 < length) break;
    const std::string_view name(reinterpret_cast<const char*>(p + 14), length);
    if (name == "SERVERTIME") counter = id;
    p += std::min<ptrdiff_t>((14 + length + 3) & ~3, end - p);
  }
  std::free(list);
  return counter;
}

}  // namespace

void ReadReplies(const xcb_query_pointer_reply_t* pointer, const xcb_query_keymap_reply_t* keymap,
                 PointerAndKeymap& out) {
  out = {};
  // Off this screen the position and buttons are not reported.
  if (pointer && pointer->same_screen) {
    out.onScreen = true;
    out.x = pointer->root_x;
    out.y = pointer->root_y;
    out.buttons = pointer->mask;
  }
  if (keymap) std::copy(std::begin(keymap->keys), std::end(keymap->keys), out.keys.begin());
}

std::unique_ptr<PollPrefetch> PollPrefetch::Open(uint32_t root) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  xcb_prefetch_extension_data(c, &xcb_sync_id);
  xcb_prefetch_extension_data(c, &gXInput);
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
  const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &gXInput);
  uint32_t serverTime = 0;
  if (sync && sync->present && xi && xi->present && HasRawEventsUnderGrabs(c))
    serverTime = ServerTimeCounter(c);
  if (!serverTime || xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  return std::unique_ptr<PollPrefetch>(new PollPrefetch(c, root, serverTime, xi->major_opcode));
}

PollPrefetch::PollPrefetch(xcb_connection_t* conn, uint32_t root, uint32_t serverTime,
                           uint8_t xiOpcode)
    : conn_(conn), root_(root), serverTime_(serverTime), xiOpcode_(xiOpcode) {}

PollPrefetch::~PollPrefetch() { xcb_disconnect(conn_); }

bool PollPrefetch::Broken() const { return xcb_connection_has_error(conn_) != 0; }

void PollPrefetch::Ask(uint32_t afterMs) {
  // Blocks this connection's requests until SERVERTIME has grown by afterMs
  // from its value when the server reads the Await. The threshold is out of
  // reach so that no CounterNotify event is sent.
  xcb_sync_waitcondition_t wait{};
  wait.trigger.counter = serverTime_;
  wait.trigger.wait_type = XCB_SYNC_VALUETYPE_RELATIVE;
  wait.trigger.wait_value = {0, afterMs};
  wait.trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
  wait.event_threshold = {INT32_MAX, UINT32_MAX};
  xcb_sync_await(conn_, 1, &wait);
  // Motion is selected before the pointer is asked for: an event numbered at
  // or after the pointer's request came after its reply was made.
  SelectMotion(true);
  pointer_ = xcb_query_pointer(conn_, root_);
  keymap_ = xcb_query_keymap(conn_);
  xcb_flush(conn_);
  pending_ = true;
}

bool PollPrefetch::Take(PointerAndKeymap& out, bool& movedSince) {
  if (!pending_) return false;
  // The key map is asked for last: once its reply is here, so is the pointer's.
  void* keymap = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (!xcb_poll_for_reply(conn_, keymap_.sequence, &keymap, &error)) return false;
  std::free(error);
  void* pointer = nullptr;
  error = nullptr;
  xcb_poll_for_reply(conn_, pointer_.sequence, &pointer, &error);
  std::free(error);
  ReadReplies(static_cast<xcb_query_pointer_reply_t*>(pointer),
              static_cast<xcb_query_keymap_reply_t*>(keymap), out);
  std::free(pointer);
  std::free(keymap);
  movedSince = MovedAfter(pointer_.sequence);
  SelectMotion(false);  // sent with the next Ask's flush
  pending_ = false;
  return true;
}

bool PollPrefetch::Drop() {
  if (!pending_) return true;
  void* keymap = nullptr;
  const bool came = xcb_poll_for_reply(conn_, keymap_.sequence, &keymap, nullptr) != 0;
  std::free(keymap);
  if (came) {
    void* pointer = nullptr;
    xcb_poll_for_reply(conn_, pointer_.sequence, &pointer, nullptr);
    std::free(pointer);
  } else {
    xcb_discard_reply(conn_, pointer_.sequence);
    xcb_discard_reply(conn_, keymap_.sequence);
  }
  SelectMotion(false);
  xcb_flush(conn_);
  MovedAfter(0);  // reads and frees what came
  pending_ = false;
  return came;
}

void PollPrefetch::SelectMotion(bool on) {
  XISelectEventsRequest req{};
  req.window = root_;
  req.numMasks = 1;
  req.deviceId = kXIAllDevices;  // real mice and the server's test devices
  req.maskLength = 1;
  if (on) req.mask[kRawMotion / 8] = static_cast<uint8_t>(1u << (kRawMotion % 8));
  const xcb_protocol_request_t kind = {1, &gXInput, kXISelectEvents, 1};
  iovec parts[3];
  parts[2] = {&req, sizeof req};
  xcb_send_request(conn_, 0, parts + 2, &kind);
}

// Reads every event that has come, without waiting; true when one of them is
// raw motion numbered at or after `sequence`. Errors come here too and are
// dropped.
bool PollPrefetch::MovedAfter(uint32_t sequence) {
  bool moved = false;
  while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_)) {
    if ((ev->response_type & 0x7f) == XCB_GE_GENERIC) {
      const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(ev);
      if (ge->extension == xiOpcode_ && ge->event_type == kRawMotion &&
          ev->full_sequence >= sequence)
        moved = true;
    }
    std::free(ev);
  }
  return moved;
}

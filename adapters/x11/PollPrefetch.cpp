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

namespace {

int64_t LocalMs(PollPrefetch::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

int64_t ValueOf(xcb_sync_int64_t v) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(v.hi)) << 32) | v.lo);
}

xcb_sync_int64_t SyncValue(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  return {static_cast<int32_t>(u >> 32), static_cast<uint32_t>(u)};
}

}  // namespace

std::unique_ptr<PollPrefetch> PollPrefetch::Open(uint32_t root, xcb_connection_t* control) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  xcb_prefetch_extension_data(c, &xcb_sync_id);
  xcb_prefetch_extension_data(c, &gXInput);
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
  const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &gXInput);
  const xcb_query_extension_reply_t* controlSync = xcb_get_extension_data(control, &xcb_sync_id);
  uint32_t serverTime = 0;
  if (sync && sync->present && xi && xi->present && controlSync && controlSync->present &&
      HasRawEventsUnderGrabs(c))
    serverTime = ServerTimeCounter(c);
  // Where the server's clock stands against ours: the middle of a round trip.
  int64_t offset = 0;
  if (serverTime) {
    const Clock::time_point before = Clock::now();
    xcb_sync_query_counter_reply_t* now =
        xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, serverTime), nullptr);
    const Clock::time_point after = Clock::now();
    if (now) offset = ValueOf(now->counter_value) - LocalMs(before + (after - before) / 2);
    else serverTime = 0;
    std::free(now);
  }
  // The counter that lets pending questions go; made before any Await names it.
  uint32_t release = 0;
  if (serverTime) {
    release = xcb_generate_id(control);
    xcb_sync_create_counter(control, release, SyncValue(0));
    xcb_sync_query_counter_reply_t* made =
        xcb_sync_query_counter_reply(control, xcb_sync_query_counter(control, release), nullptr);
    if (!made) serverTime = 0;
    std::free(made);
  }
  if (!serverTime || xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  return std::unique_ptr<PollPrefetch>(
      new PollPrefetch(c, control, root, serverTime, release, xi->major_opcode, offset));
}

PollPrefetch::PollPrefetch(xcb_connection_t* conn, xcb_connection_t* control, uint32_t root,
                           uint32_t serverTime, uint32_t release, uint8_t xiOpcode,
                           int64_t offsetMs)
    : conn_(conn),
      control_(control),
      root_(root),
      serverTime_(serverTime),
      release_(release),
      xiOpcode_(xiOpcode),
      offsetMs_(offsetMs) {}

PollPrefetch::~PollPrefetch() {
  xcb_disconnect(conn_);  // pending Awaits end with the connection
  xcb_sync_destroy_counter(control_, release_);
  xcb_flush(control_);
}

bool PollPrefetch::Broken() const { return xcb_connection_has_error(conn_) != 0; }

void PollPrefetch::Ask(Clock::time_point first, std::chrono::milliseconds period, int count) {
  if (!watching_) {
    // Motion is selected before any pointer is asked for: an event numbered
    // at or after a pointer's request came after its reply was made.
    SelectMotion(true);
    watching_ = true;
  }
  if (!offsetAsked_) {
    // Answered as soon as the server reads this batch: its clock then.
    offsetCookie_ = xcb_sync_query_counter(conn_, serverTime_);
    offsetAskedAt_ = Clock::now();
    offsetAsked_ = true;
  }
  for (int i = 0; i < count; ++i) {
    const Clock::time_point due = first + i * period;
    // Blocks this connection's requests until SERVERTIME reaches the moment,
    // or until the release counter is raised. The thresholds are out of
    // reach so that no CounterNotify event is sent.
    xcb_sync_waitcondition_t wait[2] = {};
    wait[0].trigger.counter = serverTime_;
    wait[0].trigger.wait_type = XCB_SYNC_VALUETYPE_ABSOLUTE;
    wait[0].trigger.wait_value = SyncValue(LocalMs(due) + offsetMs_);
    wait[0].trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
    wait[0].event_threshold = {INT32_MAX, UINT32_MAX};
    wait[1].trigger.counter = release_;
    wait[1].trigger.wait_type = XCB_SYNC_VALUETYPE_ABSOLUTE;
    wait[1].trigger.wait_value = SyncValue(int64_t{released_} + 1);
    wait[1].trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
    wait[1].event_threshold = {INT32_MAX, UINT32_MAX};
    xcb_sync_await(conn_, 2, wait);
    Asked asked{due, xcb_query_pointer(conn_, root_), xcb_query_keymap(conn_)};
    asked_.push_back(asked);
  }
  xcb_flush(conn_);
}

// The server's clock as the last batch found it: a later reading than the
// one in use is taken slowly (a millisecond a batch, for a remote server's
// clock that runs slow), an earlier one at once (the one in use came late).
void PollPrefetch::ReadOffset() {
  if (!offsetAsked_) return;
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (!xcb_poll_for_reply(conn_, offsetCookie_.sequence, &reply, &error)) return;
  std::free(error);
  offsetAsked_ = false;
  if (!reply) return;
  const int64_t seen =
      ValueOf(static_cast<xcb_sync_query_counter_reply_t*>(reply)->counter_value) -
      LocalMs(offsetAskedAt_);
  std::free(reply);
  if (seen < offsetMs_ || seen - offsetMs_ > 1000)
    offsetMs_ = seen;
  else if (seen > offsetMs_)
    offsetMs_ += 1;
}

bool PollPrefetch::Take(Clock::time_point now, PointerAndKeymap& out, bool& movedSince,
                        Clock::time_point& madeAt) {
  ReadOffset();
  void* pointer = nullptr;
  void* keymap = nullptr;
  uint32_t sequence = 0;
  bool came = false;
  // Answers not yet due are not looked for: looking reads the socket.
  while (!asked_.empty() && asked_.front().due <= now) {
    // The key map is asked for last: once its reply is here, so is the pointer's.
    void* k = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(conn_, asked_.front().keymap.sequence, &k, &error)) break;
    std::free(error);
    void* p = nullptr;
    error = nullptr;
    xcb_poll_for_reply(conn_, asked_.front().pointer.sequence, &p, &error);
    std::free(error);
    std::free(pointer);  // an older answer, passed over for this one
    std::free(keymap);
    pointer = p;
    keymap = k;
    sequence = asked_.front().pointer.sequence;
    madeAt = asked_.front().due;
    asked_.pop_front();
    came = true;
  }
  if (!came) return false;
  ReadReplies(static_cast<xcb_query_pointer_reply_t*>(pointer),
              static_cast<xcb_query_keymap_reply_t*>(keymap), out);
  std::free(pointer);
  std::free(keymap);
  movedSince = MovedAfter(sequence, false);
  return true;
}

void PollPrefetch::Drop() {
  if (!asked_.empty()) {
    xcb_sync_set_counter(control_, release_, SyncValue(int64_t{++released_}));
    xcb_flush(control_);
  }
  for (const Asked& a : asked_) {
    xcb_discard_reply(conn_, a.pointer.sequence);
    xcb_discard_reply(conn_, a.keymap.sequence);
  }
  asked_.clear();
  if (watching_) {
    SelectMotion(false);
    watching_ = false;
  }
  xcb_flush(conn_);
  MovedAfter(0, true);  // reads and frees what came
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

// Takes the events that have come, without waiting: with `read`, reading the
// socket for them, else those read with the replies just taken. True when
// one of them is raw motion numbered at or after `sequence`. Errors come
// here too and are dropped.
bool PollPrefetch::MovedAfter(uint32_t sequence, bool read) {
  bool moved = false;
  while (xcb_generic_event_t* ev = read ? xcb_poll_for_event(conn_)
                                        : xcb_poll_for_queued_event(conn_)) {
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

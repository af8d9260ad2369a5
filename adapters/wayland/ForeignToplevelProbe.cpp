/*
 * Answers whether a window is both activated and full-screen by connecting to the compositor,
 * filling a map of toplevels and disconnecting. The first round trip runs Global, which binds the
 * manager; the second, made once the manager has its listener, runs NewToplevel and then the State
 * and Done of the handles. The static callbacks get the probe as their data pointer and write to
 * its members. A question is therefore Open, a look at the map, then Close, also when Open failed.
 */
#include "adapters/wayland/ForeignToplevelProbe.h"

#include <cstdint>
#include <cstring>
#include <map>

#include <memory>

#include <wayland-client.h>

#include "foreign-toplevel-client.h"

namespace {

// A toplevel's states as the last "done" made them complete.
struct Toplevel {
  bool activated = false, fullScreen = false;
  // State writes this pair; it counts only once Done has copied it to the pair above.
  bool pendingActivated = false, pendingFullScreen = false;
};

// The list is read afresh for each question (a break that is due) on a
// connection of its own, closed again after it: a connection kept open would
// be told of every title and focus change on the desktop, all day.
class ForeignToplevelProbe : public IFullScreenProbe {
 public:
  ~ForeignToplevelProbe() override { Close(); }

  // Whether the compositor offers the list; the windows are not read.
  bool Offered() {
    const bool offered = Open(false);
    Close();
    return offered;
  }

  bool ActiveWindowIsFullScreen() override {
    // A compositor that cannot be reached tells nothing: never full-screen.
    bool result = false;
    if (Open(true)) {
      for (const auto& [handle, t] : toplevels_) {
        if (t.activated && t.fullScreen) result = true;
      }
    }
    // Needed after a failed Open too, which may have connected before it gave up.
    Close();
    return result;
  }

 private:
  bool Open(bool readToplevels) {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // Global runs inside this round trip, so manager_ can be judged only after it; still null
    // means that no manager of version 2 or later was announced.
    if (wl_display_roundtrip(display_) < 0 || !manager_) return false;
    if (!readToplevels) return true;
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManagerListener, this);
    // The toplevels that exist now, each with its states up to its "done".
    return wl_display_roundtrip(display_) >= 0;
  }

  // Releases the handles, the manager and the registry before the display they belong to. All
  // members end up null or empty, so the next Open starts afresh and a second Close returns at
  // once.
  void Close() {
    if (!display_) return;
    for (auto& [handle, states] : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(handle);
    toplevels_.clear();
    if (manager_) {
      zwlr_foreign_toplevel_manager_v1_stop(manager_);
      zwlr_foreign_toplevel_manager_v1_destroy(manager_);
      manager_ = nullptr;
    }
    if (registry_) wl_registry_destroy(registry_);
    registry_ = nullptr;
    wl_display_flush(display_);
    wl_display_disconnect(display_);
    display_ = nullptr;
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 &&
        !self->manager_ && version >= 2) {  // the full-screen state came with version 2
      // The bound version may not exceed the offered one, and the listener knows events up to
      // version 3: an offer of 2 binds 2, an offer of 4 binds 3.
      self->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
          registry, name, &zwlr_foreign_toplevel_manager_v1_interface, version < 3 ? version : 3));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  static void NewToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                          zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    self->toplevels_[handle] = Toplevel{};
    // Set at once, before the handle's own events are dispatched; events of a proxy without a
    // listener are dropped.
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, self);
  }
  static void Finished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);  // gone on the compositor's side
    // Keeps Close from stopping and destroying the manager a second time.
    self->manager_ = nullptr;
  }

  // Events of no interest still need a function, as libwayland aborts on a null listener entry.
  static void Title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void AppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void OutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void OutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void State(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    Toplevel& t = self->toplevels_[handle];
    // Each event carries the whole set of states, so one that is missing from it has ended.
    t.pendingActivated = t.pendingFullScreen = false;
    const auto* s = static_cast<const uint32_t*>(states->data);
    // The array's size is in bytes: 8 bytes hold two states.
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
      if (s[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) t.pendingActivated = true;
      if (s[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN) t.pendingFullScreen = true;
    }
  }
  static void Done(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    Toplevel& t = static_cast<ForeignToplevelProbe*>(data)->toplevels_[handle];
    t.activated = t.pendingActivated;
    t.fullScreen = t.pendingFullScreen;
  }
  static void Closed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    // Erased from the map first, so that Close does not destroy the handle again.
    static_cast<ForeignToplevelProbe*>(data)->toplevels_.erase(handle);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
  }
  static void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

  static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};
  static constexpr zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {NewToplevel,
                                                                                 Finished};
  static constexpr zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
      Title, AppId, OutputEnter, OutputLeave, State, Done, Closed, Parent};

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
  std::map<zwlr_foreign_toplevel_handle_v1*, Toplevel> toplevels_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreateForeignToplevelProbe() {
  auto probe = std::make_unique<ForeignToplevelProbe>();
  // Offered closes its connection again, so the probe handed out holds none until it is asked.
  if (!probe->Offered()) return nullptr;
  return probe;
}

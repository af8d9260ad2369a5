/*
 * Collects the activated and full-screen states of the compositor's toplevels and tells whether
 * one window has both. Global binds the manager; ReadWindows makes a round trip in which
 * NewToplevel enters each handle in the map and State and Done fill in its entry.
 * AnyActiveFullScreen then searches the map, and Release empties it and lets the manager go.
 */
#include "adapters/wayland/ForeignToplevelProbe.h"

#include <cstdint>
#include <cstring>
#include <map>

#include <memory>

#include <wayland-client.h>

#include "adapters/wayland/WindowListProbe.h"
#include "foreign-toplevel-client.h"

namespace {

// A toplevel's states as the last "done" made them complete.
struct Toplevel {
  bool activated = false, fullScreen = false;
  // Written by State and copied by Done, so a half-told change is not seen by the test.
  bool pendingActivated = false, pendingFullScreen = false;
};

class ForeignToplevelProbe : public WindowListProbe {
 private:
  void Global(wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) override {
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 &&
        !manager_ && version >= 2) {  // the full-screen state came with version 2
      manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
          registry, name, &zwlr_foreign_toplevel_manager_v1_interface, version < 3 ? version : 3));
    }
  }
  bool Bound() const override { return manager_ != nullptr; }

  bool ReadWindows() override {
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManagerListener, this);
    // The toplevels that exist now, each with its states up to its "done".
    return wl_display_roundtrip(display()) >= 0;
  }

  bool AnyActiveFullScreen() const override {
    for (const auto& [handle, t] : toplevels_) {
      // Both must hold for the same window: a full-screen window behind an active ordinary one
      // does not count.
      if (t.activated && t.fullScreen) return true;
    }
    return false;
  }

  void Release() override {
    for (auto& [handle, states] : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(handle);
    toplevels_.clear();
    if (manager_) {
      zwlr_foreign_toplevel_manager_v1_stop(manager_);
      zwlr_foreign_toplevel_manager_v1_destroy(manager_);
      // Null again, so that Global can bind a manager the next time.
      manager_ = nullptr;
    }
  }

  static void NewToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                          zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    self->toplevels_[handle] = Toplevel{};
    // All handles share one listener and the probe as its data; the handle argument is the key
    // that finds the entry.
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, self);
  }
  static void Finished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);  // gone on the compositor's side
    // Keeps Release from stopping and destroying the manager a second time.
    self->manager_ = nullptr;
  }

  static void Title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void AppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void OutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void OutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void State(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    Toplevel& t = self->toplevels_[handle];
    // The event carries the whole list, so a state it leaves out is off. After {activated,
    // fullscreen}, a list of {activated} alone must clear the full-screen flag.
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
    // Out of the map before the handle is destroyed, or Release would destroy it again.
    static_cast<ForeignToplevelProbe*>(data)->toplevels_.erase(handle);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
  }
  static void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

  static constexpr zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {NewToplevel,
                                                                                 Finished};
  // The entries are matched by position to the protocol's order of events, so they must not be
  // rearranged.
  static constexpr zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
      Title, AppId, OutputEnter, OutputLeave, State, Done, Closed, Parent};

  zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
  std::map<zwlr_foreign_toplevel_handle_v1*, Toplevel> toplevels_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreateForeignToplevelProbe() {
  auto probe = std::make_unique<ForeignToplevelProbe>();
  if (!probe->Offered()) return nullptr;
  return probe;
}

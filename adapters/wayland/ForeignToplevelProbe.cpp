#include "adapters/wayland/ForeignToplevelProbe.h"

#include <cstdint>
#include <cstring>
#include <map>

#include <poll.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <memory>

#include <wayland-client.h>

#include "foreign-toplevel-client.h"

namespace {

// A toplevel's states as the last "done" made them complete.
struct Toplevel {
  bool activated = false, fullScreen = false;
  bool pendingActivated = false, pendingFullScreen = false;
};

class ForeignToplevelProbe : public IFullScreenProbe {
 public:
  ~ForeignToplevelProbe() override {
    notifier_.reset();
    for (auto& [handle, states] : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(handle);
    if (manager_) {
      zwlr_foreign_toplevel_manager_v1_stop(manager_);
      zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    }
    if (registry_) wl_registry_destroy(registry_);
    if (display_) {
      wl_display_flush(display_);
      wl_display_disconnect(display_);
    }
  }

  bool Connect() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0 || !manager_) return false;
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManagerListener, this);
    // The toplevels that exist now, with their states.
    if (wl_display_roundtrip(display_) < 0) return false;
    // Events are taken in as they come, so that none pile up between breaks.
    if (QCoreApplication::instance()) {
      notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_),
                                                    QSocketNotifier::Read);
      QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
    }
    return true;
  }

  bool ActiveWindowIsFullScreen() override {
    Read();
    for (const auto& [handle, t] : toplevels_) {
      if (t.activated && t.fullScreen) return true;
    }
    return false;
  }

 private:
  // Takes in whatever the compositor has sent, without waiting.
  void Read() {
    if (lost_) return;
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) return Lose();
    }
    wl_display_flush(display_);
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0) {
      if (wl_display_read_events(display_) < 0) return Lose();
    } else {
      wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0) return Lose();
  }

  void Lose() {
    lost_ = true;
    if (notifier_) notifier_->setEnabled(false);
    toplevels_.clear();  // nothing can be known any more: never full-screen
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 &&
        !self->manager_ && version >= 2) {  // the full-screen state came with version 2
      self->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
          registry, name, &zwlr_foreign_toplevel_manager_v1_interface, version < 3 ? version : 3));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  static void NewToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                          zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    self->toplevels_[handle] = Toplevel{};
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, self);
  }
  static void Finished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);  // gone on the compositor's side
    self->manager_ = nullptr;
  }

  static void Title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void AppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
  static void OutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void OutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void State(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    auto* self = static_cast<ForeignToplevelProbe*>(data);
    Toplevel& t = self->toplevels_[handle];
    t.pendingActivated = t.pendingFullScreen = false;
    const auto* s = static_cast<const uint32_t*>(states->data);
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
  bool lost_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreateForeignToplevelProbe() {
  auto probe = std::make_unique<ForeignToplevelProbe>();
  if (!probe->Connect()) return nullptr;
  return probe;
}

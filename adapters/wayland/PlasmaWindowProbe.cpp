/*
 * Tells whether some window is both active and full-screen, from KWin's window list. For each
 * question the base class opens a connection and passes the registry's globals to Global, which
 * binds the window management one. ReadWindows then makes an object for each announced window and
 * gathers its state flags, which AnyActiveFullScreen tests. The listeners run inside those round
 * trips and fill windows_; Release empties it, so the next question starts afresh.
 */
#include "adapters/wayland/PlasmaWindowProbe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wayland-client.h>

#include "adapters/wayland/WindowListProbe.h"
#include "plasma-window-management-client.h"

namespace {

class PlasmaWindowProbe : public WindowListProbe {
 private:
  struct Window {
    org_kde_plasma_window* window = nullptr;
    uint32_t flags = 0;
    bool known = false;  // its first state has come
  };

  void Global(wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) override {
    // Only the first match is bound: a second would overwrite manager_ and leak the first.
    if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0 &&
        !manager_) {
      // Binding above the offered version is a protocol error, so the lower one counts: an offer
      // of 18 binds 16, an offer of 12 binds 12 and leaves the windows to NewWindow.
      version_ = std::min<uint32_t>(version, 16);
      manager_ = static_cast<org_kde_plasma_window_management*>(
          wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface, version_));
    }
  }
  bool Bound() const override { return manager_ != nullptr; }

  bool ReadWindows() override {
    org_kde_plasma_window_management_add_listener(manager_, &kManagerListener, this);
    // The windows that exist now, then each one's states.
    if (wl_display_roundtrip(display()) < 0) return false;
    // The first round trip brought only the announcements; the window requests were queued while
    // it ran, so the states need a second one.
    return wl_display_roundtrip(display()) >= 0;
  }

  bool AnyActiveFullScreen() const override {
    const uint32_t wanted = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_FULLSCREEN;
    for (const Window& w : windows_) {
      // Both bits must be on the same window: an active window beside a full-screen one that is
      // not active gives false.
      if (w.known && (w.flags & wanted) == wanted) return true;
    }
    return false;
  }

  void Release() override {
    // These proxies belong to the connection, so they must be destroyed before the base class
    // disconnects it.
    for (Window& w : windows_) org_kde_plasma_window_destroy(w.window);
    windows_.clear();
    if (manager_) org_kde_plasma_window_management_destroy(manager_);
    // Global binds again only while this is null, and Bound reads it.
    manager_ = nullptr;
  }

  void Add(org_kde_plasma_window* window) {
    windows_.push_back(Window{window});
    // Added before control returns to the event loop, so the window's first state cannot be
    // missed.
    org_kde_plasma_window_add_listener(window, &kWindowListener, this);
  }

  static void ShowDesktopChanged(void*, org_kde_plasma_window_management*, uint32_t) {}
  static void NewWindow(void* data, org_kde_plasma_window_management* manager, uint32_t id) {
    auto* self = static_cast<PlasmaWindowProbe*>(data);
    // From version 13 on each window also comes with its uuid, asked by that.
    if (self->version_ < 13) self->Add(org_kde_plasma_window_management_get_window(manager, id));
  }
  static void StackingOrder(void*, org_kde_plasma_window_management*, wl_array*) {}
  static void StackingOrderUuids(void*, org_kde_plasma_window_management*, const char*) {}
  static void NewWindowWithUuid(void* data, org_kde_plasma_window_management* manager, uint32_t,
                                const char* uuid) {
    static_cast<PlasmaWindowProbe*>(data)->Add(
        org_kde_plasma_window_management_get_window_by_uuid(manager, uuid));
  }

  static void StateChanged(void* data, org_kde_plasma_window* window, uint32_t flags) {
    for (Window& w : static_cast<PlasmaWindowProbe*>(data)->windows_) {
      if (w.window != window) continue;
      w.flags = flags;
      w.known = true;
    }
  }
  static void Unmapped(void* data, org_kde_plasma_window* window) {
    for (Window& w : static_cast<PlasmaWindowProbe*>(data)->windows_)
      if (w.window == window) w.known = false;  // gone from the desktop
  }
  // Handlers for events without use here: libwayland aborts when an event arrives for a null slot.
  static void Text(void*, org_kde_plasma_window*, const char*) {}
  static void Number(void*, org_kde_plasma_window*, int32_t) {}
  static void Nothing(void*, org_kde_plasma_window*) {}
  static void Parent(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
  static void Geometry(void*, org_kde_plasma_window*, int32_t, int32_t, uint32_t, uint32_t) {}
  static void Pid(void*, org_kde_plasma_window*, uint32_t) {}
  static void Menu(void*, org_kde_plasma_window*, const char*, const char*) {}

  static constexpr org_kde_plasma_window_management_listener kManagerListener = {
      ShowDesktopChanged, NewWindow, StackingOrder, StackingOrderUuids, NewWindowWithUuid};
  // Slots match the protocol's events by position, so their order must not change.
  static constexpr org_kde_plasma_window_listener kWindowListener = {
      Text,     // title_changed
      Text,     // app_id_changed
      StateChanged,
      Number,   // virtual_desktop_changed
      Text,     // themed_icon_name_changed
      Unmapped,
      Nothing,  // initial_state
      Parent,
      Geometry,
      Nothing,  // icon_changed
      Pid,
      Text,     // virtual_desktop_entered
      Text,     // virtual_desktop_left
      Menu,     // application_menu
      Text,     // activity_entered
      Text,     // activity_left
      Text,     // resource_name_changed
  };

  org_kde_plasma_window_management* manager_ = nullptr;
  uint32_t version_ = 0;
  std::vector<Window> windows_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreatePlasmaWindowProbe() {
  auto probe = std::make_unique<PlasmaWindowProbe>();
  // Offered closes its connection again, so the probe returned holds none.
  if (!probe->Offered()) return nullptr;
  return probe;
}

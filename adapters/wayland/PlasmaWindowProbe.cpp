#include "adapters/wayland/PlasmaWindowProbe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wayland-client.h>

#include "plasma-window-management-client.h"

namespace {

// The list is read afresh for each question (a break that is due) on a
// connection of its own, closed again after it: a connection kept open would
// be told of every title and focus change on the desktop, all day.
class PlasmaWindowProbe : public IFullScreenProbe {
 public:
  ~PlasmaWindowProbe() override { Close(); }

  // Whether the compositor offers the list to us; the windows are not read.
  bool Offered() {
    const bool offered = Open(false);
    Close();
    return offered;
  }

  bool ActiveWindowIsFullScreen() override {
    // A compositor that cannot be reached tells nothing: never full-screen.
    bool result = false;
    if (Open(true)) {
      for (const Window& w : windows_) {
        const uint32_t wanted = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                                ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_FULLSCREEN;
        if (w.known && (w.flags & wanted) == wanted) result = true;
      }
    }
    Close();
    return result;
  }

 private:
  struct Window {
    org_kde_plasma_window* window = nullptr;
    uint32_t flags = 0;
    bool known = false;  // its first state has come
  };

  bool Open(bool readWindows) {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0 || !manager_) return false;
    if (!readWindows) return true;
    org_kde_plasma_window_management_add_listener(manager_, &kManagerListener, this);
    // The windows that exist now, then each one's states.
    if (wl_display_roundtrip(display_) < 0) return false;
    return wl_display_roundtrip(display_) >= 0;
  }

  void Close() {
    if (!display_) return;
    for (Window& w : windows_) org_kde_plasma_window_destroy(w.window);
    windows_.clear();
    if (manager_) org_kde_plasma_window_management_destroy(manager_);
    manager_ = nullptr;
    if (registry_) wl_registry_destroy(registry_);
    registry_ = nullptr;
    wl_display_flush(display_);
    wl_display_disconnect(display_);
    display_ = nullptr;
  }

  void Add(org_kde_plasma_window* window) {
    windows_.push_back(Window{window});
    org_kde_plasma_window_add_listener(window, &kWindowListener, this);
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    auto* self = static_cast<PlasmaWindowProbe*>(data);
    if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0 &&
        !self->manager_) {
      self->version_ = std::min<uint32_t>(version, 16);
      self->manager_ = static_cast<org_kde_plasma_window_management*>(
          wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface,
                           self->version_));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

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
  static void Text(void*, org_kde_plasma_window*, const char*) {}
  static void Number(void*, org_kde_plasma_window*, int32_t) {}
  static void Nothing(void*, org_kde_plasma_window*) {}
  static void Parent(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
  static void Geometry(void*, org_kde_plasma_window*, int32_t, int32_t, uint32_t, uint32_t) {}
  static void Pid(void*, org_kde_plasma_window*, uint32_t) {}
  static void Menu(void*, org_kde_plasma_window*, const char*, const char*) {}

  static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};
  static constexpr org_kde_plasma_window_management_listener kManagerListener = {
      ShowDesktopChanged, NewWindow, StackingOrder, StackingOrderUuids, NewWindowWithUuid};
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

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  org_kde_plasma_window_management* manager_ = nullptr;
  uint32_t version_ = 0;
  std::vector<Window> windows_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreatePlasmaWindowProbe() {
  auto probe = std::make_unique<PlasmaWindowProbe>();
  if (!probe->Offered()) return nullptr;
  return probe;
}

/*
 * Runs each question as open, read, test and close, with the steps that depend on the protocol
 * left to the derived class. Callbacks arrive only during round trips, with this object as their
 * data.
 */
#include "adapters/wayland/WindowListProbe.h"

#include <wayland-client.h>

// Every question closes its connection; one left open (a question cut short)
// is only disconnected, the derived part being gone already.
WindowListProbe::~WindowListProbe() {
  if (display_) wl_display_disconnect(display_);
}

bool WindowListProbe::Offered() {
  const bool offered = Open();
  Close();
  return offered;
}

bool WindowListProbe::ActiveWindowIsFullScreen() {
  bool result = false;
  // A failed connection, a missing list or a broken round trip all leave the result false.
  if (Open() && ReadWindows()) result = AnyActiveFullScreen();
  Close();
  return result;
}

bool WindowListProbe::Open() {
  display_ = wl_display_connect(nullptr);
  if (!display_) return false;
  registry_ = wl_display_get_registry(display_);
  static constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The round trip delivers the globals, so Bound means something only after it.
  return wl_display_roundtrip(display_) >= 0 && Bound();
}

void WindowListProbe::Close() {
  if (!display_) return;
  // Also runs after an Open that failed halfway, so Release must cope with nothing bound.
  Release();
  if (registry_) wl_registry_destroy(registry_);
  registry_ = nullptr;
  wl_display_flush(display_);
  wl_display_disconnect(display_);
  display_ = nullptr;
}

void WindowListProbe::OnGlobal(void* data, wl_registry* registry, uint32_t name,
                               const char* interface, uint32_t version) {
  static_cast<WindowListProbe*>(data)->Global(registry, name, interface, version);
}

void WindowListProbe::OnGlobalRemove(void*, wl_registry*, uint32_t) {}

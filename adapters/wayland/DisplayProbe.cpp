/*
 * Tests each display server by an actual connection attempt, made only when its environment
 * variable is set and not empty.
 */
#include "adapters/wayland/DisplayProbe.h"

#include <cstdlib>

#include <xcb/xcb.h>

#include "adapters/wayland/WaylandModule.h"

namespace {
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}
}  // namespace

bool CanReachX11Display() {
  if (!Named("DISPLAY")) return false;
  // The connection's setup answered is enough: no Xlib and its round trips.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails, so the error is asked for, and the object is
  // released either way.
  const bool reached = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return reached;
}

bool CanReachWaylandDisplay() {
  if (!Named("WAYLAND_DISPLAY")) return false;
  const WaylandEntries* wayland = LoadWaylandModule();
  return wayland && wayland->canReachDisplay();
}

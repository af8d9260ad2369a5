/*
 * Looks at WAYLAND_DISPLAY first, so that the Wayland module is loaded only when a display is
 * named.
 */
#include "adapters/wayland/DisplayProbe.h"

#include <cstdlib>

#include "adapters/wayland/WaylandModule.h"

bool CanReachWaylandDisplay() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display) return false;
  const WaylandEntries* wayland = LoadWaylandModule();
  return wayland && wayland->canReachDisplay();
}

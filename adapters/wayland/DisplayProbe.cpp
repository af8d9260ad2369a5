#include "adapters/wayland/DisplayProbe.h"

#include <cstdlib>

#include <X11/Xlib.h>

#include "adapters/wayland/WaylandModule.h"

namespace {
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}
}  // namespace

bool CanReachX11Display() {
  if (!Named("DISPLAY")) return false;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XCloseDisplay(dpy);
  return true;
}

bool CanReachWaylandDisplay() {
  if (!Named("WAYLAND_DISPLAY")) return false;
  const WaylandEntries* wayland = LoadWaylandModule();
  return wayland && wayland->canReachDisplay();
}

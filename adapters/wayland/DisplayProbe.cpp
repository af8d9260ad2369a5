#include "adapters/wayland/DisplayProbe.h"

#include <cstdlib>

#include <X11/Xlib.h>
#include <wayland-client.h>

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
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
}

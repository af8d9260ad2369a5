#include "adapters/x11/X11Display.h"

#include <cstdlib>

#include <xcb/xcb.h>

bool CanReachX11Display() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  // The connection's setup answered is enough: no Xlib and its round trips.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return reached;
}

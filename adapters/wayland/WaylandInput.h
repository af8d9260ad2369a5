#pragma once
// The detector's input source on a Wayland session: the compositor's idle
// notifications, else GNOME's idle monitor.
#include <memory>
#include <string>

#include "platform/User32.h"

struct WaylandInput {
  std::unique_ptr<IInput> input;  // null when no source could be found
  std::string source;             // the protocol or service in use
};

WaylandInput CreateWaylandInput();

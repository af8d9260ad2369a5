#pragma once
// The full-screen test on a Wayland session: the compositor's foreign-toplevel
// list (zwlr_foreign_toplevel_manager_v1) tells each window's activated and
// full-screen states.
#include <memory>

#include "platform/FullScreenProbe.h"

// Asks the compositor WAYLAND_DISPLAY names, on a connection of its own made
// for each question; null when there is none or it does not offer the list.
std::unique_ptr<IFullScreenProbe> CreateForeignToplevelProbe();

#pragma once
// The full-screen test on a Wayland session: the compositor's foreign-toplevel
// list (zwlr_foreign_toplevel_manager_v1) tells each window's activated and
// full-screen states.
#include <memory>

#include "platform/FullScreenProbe.h"

// On its own connection to the compositor WAYLAND_DISPLAY names; null when
// there is none or it does not offer the protocol.
std::unique_ptr<IFullScreenProbe> CreateForeignToplevelProbe();

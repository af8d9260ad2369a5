#pragma once
// The overlay surfaces through zwlr_layer_shell_v1, on a connection of our
// own to the compositor WAYLAND_DISPLAY names (whichever platform Qt uses).
#include <memory>

#include "adapters/wayland/OverlayShell.h"

// Null when the compositor cannot be reached or offers no layer shell.
std::unique_ptr<IOverlayShell> ConnectLayerShell();

#pragma once
// Whether the display servers the environment names can be reached: each is
// connected to once and let go.

// The X server DISPLAY names (false when DISPLAY is unset or empty).
bool CanReachX11Display();
// The compositor WAYLAND_DISPLAY names (false when WAYLAND_DISPLAY is unset or empty).
bool CanReachWaylandDisplay();

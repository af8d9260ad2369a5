#pragma once
// Whether the compositor WAYLAND_DISPLAY names can be reached: connected to
// once and let go (false when WAYLAND_DISPLAY is unset or empty).
bool CanReachWaylandDisplay();

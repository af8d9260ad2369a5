#pragma once
// The full-screen test on KDE Plasma's Wayland session: KWin's window list
// (org_kde_plasma_window_management) tells each window's active and
// full-screen states. KWin offers the list only to programs whose desktop
// entry asks for it (X-KDE-Wayland-Interfaces).
#include <memory>

#include "platform/FullScreenProbe.h"

// Asks the compositor WAYLAND_DISPLAY names, on a connection of its own made
// for each question; null when there is none or it does not offer the list.
std::unique_ptr<IFullScreenProbe> CreatePlasmaWindowProbe();

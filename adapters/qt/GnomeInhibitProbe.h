#pragma once
// "Do not disturb" on GNOME, which offers no list of windows on Wayland: a
// video player or a presentation program inhibits idle while it plays
// (directly at org.gnome.SessionManager, or through org.freedesktop.
// ScreenSaver, which GNOME passes on to it), and such an inhibitor counts as
// a full-screen program; so do the X server's own full-screen windows
// (Xwayland's).
#include <memory>

#include "platform/FullScreenProbe.h"

// Null when no org.gnome.SessionManager is on the session bus. The answer
// never waits for the bus: it is the session manager's last one, asked
// again at each question and whenever an inhibitor comes or goes.
std::unique_ptr<IFullScreenProbe> ConnectGnomeInhibitProbe(std::unique_ptr<IFullScreenProbe> x11);

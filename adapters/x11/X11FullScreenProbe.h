#pragma once
// The full-screen test on X11: the window named by the root window's
// _NET_ACTIVE_WINDOW carries _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE.
#include <memory>

#include "platform/FullScreenProbe.h"

// On its own connection to the display of DISPLAY, opened at the first
// question; "not full-screen" when there is none.
std::unique_ptr<IFullScreenProbe> CreateX11FullScreenProbe();

#pragma once
// What the desktop session decides before and after the application object
// exists: Qt's platform, and where activity comes from.
#include <memory>
#include <string>

#include "adapters/wayland/OverlayShell.h"
#include "platform/FullScreenProbe.h"
#include "platform/User32.h"
#include "text/Translate.h"

// Sets Qt's platform (the session table's Windows rows): xcb wherever an X server (Xwayland included) can be
// reached, since positions, stacking and topmost windows work there; Qt's
// Wayland platform only without one. An explicit QT_QPA_PLATFORM other than
// xcb or wayland is left as it is. Returns an error line when there is no
// display at all, empty otherwise.
std::string ChooseQtPlatform();

struct SessionInput {
  std::unique_ptr<IInput> input;
  bool seen = true;  // false: activity cannot be seen; every poll reads as active
};

// Each as the session table (app/SessionTable.h) says: on a Wayland session
// (WAYLAND_DISPLAY set, even with DISPLAY set, since Xwayland sees only its
// own windows' input) the compositor's idle notifications or GNOME's idle
// monitor; on X11 the X server's input.
SessionInput CreateSessionInput();

// Whether the active window is full-screen: on a Wayland session the
// compositor's foreign-toplevel list where it offers one, else what the X
// server (Xwayland included) says of its own windows; never without either.
std::unique_ptr<IFullScreenProbe> CreateSessionFullScreenProbe();

// As the session table says: the compositor's surfaces above every window,
// on a Wayland session whose compositor offers a layer shell; null elsewhere
// (the break windows are the toolkit's topmost windows).
std::unique_ptr<IOverlayShell> ConnectSessionOverlayShell();

// The activation token a later start hands to the running program: the
// launcher's (XDG_ACTIVATION_TOKEN), else on a Wayland session one asked of
// the compositor; "" without either. The variable is unset either way, so
// that it is not used twice.
std::string ActivationTokenForShow();

// Takes the launcher's activation token out of the environment of the
// program that runs on: it was for a window shown at start, and a stale one
// would be tried at a later activation.
void ForgetLaunchToken();

// What the program says once when activity cannot be seen.
inline constexpr const char* kActivityNotSeen =
    N_("activity cannot be seen on this desktop; breaks come by the clock only");

// Shows that notice in a warning box that does not block: the program runs
// on meanwhile, and its tray icon and windows stay usable.
void ShowActivityNotSeen();

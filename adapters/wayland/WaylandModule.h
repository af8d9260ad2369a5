#pragma once
// The Wayland client code (the compositor's idle notifications, its list of
// windows, the surfaces above them, the display probe) is a module of its
// own, loaded only on a Wayland session, so that an X11 session maps neither
// libwayland-client nor what it needs. These are the module's entry points.
#include <memory>
#include <string>

#include "adapters/activity/IdleActivity.h"
#include "adapters/wayland/OverlayShell.h"
#include "platform/FullScreenProbe.h"

struct WaylandEntries {
  // Whether the compositor WAYLAND_DISPLAY names can be reached.
  bool (*canReachDisplay)();
  // The compositor's idle notifications, with protocol set to the one in
  // use; null when it offers neither idle protocol.
  std::unique_ptr<IActivitySource> (*connectIdleSource)(std::string& protocol);
  // The full-screen test over the compositor's list of windows; null
  // without that list.
  std::unique_ptr<IFullScreenProbe> (*createFullScreenProbe)();
  // The same over KWin's window list; null without it.
  std::unique_ptr<IFullScreenProbe> (*createPlasmaWindowProbe)();
  // Surfaces above every window (the layer shell); null without it.
  std::unique_ptr<IOverlayShell> (*connectOverlayShell)();
  // An activation token from the compositor for another process of ours;
  // "" without one.
  std::string (*requestActivationToken)();
};

// The module's one exported symbol: a function that returns its entries.
inline constexpr char kWaylandEntriesSymbol[] = "tempolino_wayland_entries";

// Loads the module at the first call and keeps it; null when it cannot be
// loaded (said once on standard error).
const WaylandEntries* LoadWaylandModule();

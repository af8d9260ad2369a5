// The Wayland module's entries (see WaylandModule.h); built into the module only.
#include <wayland-client.h>

#include "adapters/wayland/ActivationToken.h"
#include "adapters/wayland/ForeignToplevelProbe.h"
#include "adapters/wayland/LayerShell.h"
#include "adapters/wayland/PlasmaWindowProbe.h"
#include "adapters/wayland/WaylandIdleSource.h"
#include "adapters/wayland/WaylandModule.h"

namespace {
bool CanReachDisplay() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
}

// On null, protocol keeps what the caller put in it.
std::unique_ptr<IActivitySource> ConnectIdleSource(std::string& protocol) {
  auto source = WaylandIdleSource::Connect();
  if (source) protocol = source->Protocol();
  return source;
}
}  // namespace

// C linkage keeps the name unmangled, as dlsym looks it up by kWaylandEntriesSymbol.
extern "C" __attribute__((visibility("default"))) const WaylandEntries* tempolino_wayland_entries() {
  // Filled by position, in the order of WaylandEntries' members: the two probe functions have the
  // same type, so swapping them would still compile.
  static const WaylandEntries entries{CanReachDisplay, ConnectIdleSource,
                                      CreateForeignToplevelProbe, CreatePlasmaWindowProbe,
                                      ConnectLayerShell, RequestActivationToken};
  return &entries;
}

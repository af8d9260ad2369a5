/*
 * Takes the Wayland module's idle source if it connects, else Mutter's idle monitor, and wraps it
 * in an IdleInput beside its protocol's name; with neither, input stays null.
 */
#include "adapters/wayland/WaylandInput.h"

#include "adapters/activity/IdleInput.h"
#include "adapters/wayland/MutterIdleSource.h"
#include "adapters/wayland/WaylandModule.h"

WaylandInput CreateWaylandInput() {
  if (const WaylandEntries* wayland = LoadWaylandModule()) {
    std::string protocol;
    if (auto source = wayland->connectIdleSource(protocol))
      return {std::make_unique<IdleInput>(std::move(source)), std::move(protocol)};
  }
  if (auto mutter = MutterIdleSource::Connect())
    return {std::make_unique<IdleInput>(std::move(mutter)), "org.gnome.Mutter.IdleMonitor"};
  return {};
}

#include "adapters/wayland/WaylandInput.h"

#include "adapters/wayland/IdleInput.h"
#include "adapters/wayland/MutterIdleSource.h"
#include "adapters/wayland/WaylandIdleSource.h"

WaylandInput CreateWaylandInput() {
  if (auto wayland = WaylandIdleSource::Connect()) {
    std::string name = wayland->Protocol();
    return {std::make_unique<IdleInput>(std::move(wayland)), std::move(name)};
  }
  if (auto mutter = MutterIdleSource::Connect())
    return {std::make_unique<IdleInput>(std::move(mutter)), "org.gnome.Mutter.IdleMonitor"};
  return {};
}

std::unique_ptr<IInput> CreateClockOnlyInput() {
  return std::make_unique<IdleInput>(std::make_unique<ClockOnlySource>());
}

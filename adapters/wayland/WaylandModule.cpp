#include "adapters/wayland/WaylandModule.h"

#include <dlfcn.h>

#include <cstdio>

namespace {
const WaylandEntries* Load() {
  // The folder is fixed when the program is built: its build folder, or the
  // package's private library folder.
  const char* path = TEMPOLINO_WAYLAND_MODULE;
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "rsitempolino: the Wayland module cannot be loaded: %s\n", dlerror());
    return nullptr;
  }
  // Never unloaded: the sources it made live until the program ends.
  using Entry = const WaylandEntries* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, kWaylandEntriesSymbol));
  if (!entry) {
    std::fprintf(stderr, "rsitempolino: %s is not the Wayland module: %s\n", path, dlerror());
    return nullptr;
  }
  return entry();
}
}  // namespace

const WaylandEntries* LoadWaylandModule() {
  static const WaylandEntries* const entries = Load();
  return entries;
}

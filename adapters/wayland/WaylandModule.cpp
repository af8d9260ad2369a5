#include "adapters/wayland/WaylandModule.h"

#include <dlfcn.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include "text/Format.h"
#include "text/Translate.h"

namespace {
// The installed program's module is in the package's private library folder.
// A program run from the build folder, or a copy of it a test made, takes the
// module beside it when there is one, else the build folder's (the test tools
// are built in a folder below it).
std::string ModulePath() {
#ifdef TEMPOLINO_WAYLAND_MODULE_BESIDE_PROGRAM
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/') + 1) + "wayland.so";
    if (access(path.c_str(), R_OK) == 0) return path;
  }
#endif
  return TEMPOLINO_WAYLAND_MODULE;
}

const WaylandEntries* Load() {
  const std::string module_path = ModulePath();
  const char* path = module_path.c_str();
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "rsitempolino: %s\n",
                 text::Format(tx("the Wayland module cannot be loaded: %s"), {dlerror()}).c_str());
    return nullptr;
  }
  // Never unloaded: the sources it made live until the program ends.
  using Entry = const WaylandEntries* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, kWaylandEntriesSymbol));
  if (!entry) {
    std::fprintf(stderr, "rsitempolino: %s\n",
                 text::Format(tx("%s is not the Wayland module: %s"), {path, dlerror()}).c_str());
    return nullptr;
  }
  return entry();
}
}  // namespace

const WaylandEntries* LoadWaylandModule() {
  static const WaylandEntries* const entries = Load();
  return entries;
}

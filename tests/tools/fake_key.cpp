// Presses and releases one key through KWin's fake-input protocol
// (org_kde_kwin_fake_input), for compositors without a virtual keyboard for
// clients such as wtype. Connects to the compositor WAYLAND_DISPLAY names;
// exits 0 once the compositor has taken the key, 2 when it offers no fake
// input.
#include <cstdio>
#include <cstring>

#include <wayland-client.h>

#include "fake-input-client.h"

namespace {

org_kde_kwin_fake_input* fake = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    fake = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kListener = {Global, GlobalRemove};

constexpr uint32_t kKeyA = 30;  // the evdev code of A

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "fake_key: no compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, nullptr);
  wl_display_roundtrip(display);
  if (!fake) {
    std::fprintf(stderr, "fake_key: no org_kde_kwin_fake_input\n");
    return 2;
  }
  org_kde_kwin_fake_input_authenticate(fake, "fake_key", "end-to-end test input");
  org_kde_kwin_fake_input_keyboard_key(fake, kKeyA, 1);
  org_kde_kwin_fake_input_keyboard_key(fake, kKeyA, 0);
  const int rc = wl_display_roundtrip(display) < 0 ? 1 : 0;
  org_kde_kwin_fake_input_destroy(fake);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return rc;
}

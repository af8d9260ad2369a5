#include "adapters/wayland/ActivationToken.h"

#include <poll.h>

#include <cstring>

#include <wayland-client.h>

#include "xdg-activation-client.h"

namespace {

struct Request {
  xdg_activation_v1* activation = nullptr;
  std::string token;
  bool done = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t /*version*/) {
  auto* request = static_cast<Request*>(data);
  if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !request->activation)
    request->activation = static_cast<xdg_activation_v1*>(
        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{Global, GlobalRemove};

void Done(void* data, xdg_activation_token_v1*, const char* token) {
  auto* request = static_cast<Request*>(data);
  request->token = token ? token : "";
  request->done = true;
}
const xdg_activation_token_v1_listener kTokenListener{Done};

// Dispatches the display's events until the request is done, for at most
// timeoutMs in all.
void DispatchUntilDone(wl_display* display, Request& request, int timeoutMs) {
  const int fd = wl_display_get_fd(display);
  while (!request.done && timeoutMs > 0) {
    while (wl_display_prepare_read(display) != 0)
      if (wl_display_dispatch_pending(display) < 0) return;
    if (request.done) {
      wl_display_cancel_read(display);
      return;
    }
    if (wl_display_flush(display) < 0) {
      wl_display_cancel_read(display);
      return;
    }
    pollfd p{fd, POLLIN, 0};
    const int waited = 100;
    const int ready = ::poll(&p, 1, waited);
    timeoutMs -= waited;
    if (ready <= 0) {
      wl_display_cancel_read(display);
      if (ready < 0) return;
      continue;
    }
    if (wl_display_read_events(display) < 0) return;
    if (wl_display_dispatch_pending(display) < 0) return;
  }
}

}  // namespace

std::string RequestActivationToken() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return {};
  Request request;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &request);
  if (wl_display_roundtrip(display) >= 0 && request.activation) {
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(request.activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &request);
    // The window to come up is the installed program's.
    xdg_activation_token_v1_set_app_id(token, "org.rsitempolino.RSITempolino");
    xdg_activation_token_v1_commit(token);
    DispatchUntilDone(display, request, 1000);
    xdg_activation_token_v1_destroy(token);
  }
  if (request.activation) xdg_activation_v1_destroy(request.activation);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return request.token;
}

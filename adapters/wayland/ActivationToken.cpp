/*
 * Opens a connection of its own to the compositor, binds the activation global, commits one token
 * request and closes the connection again, all within one call. The listeners write into a Request
 * on the stack, which is still there when the connection is closed. A step that fails leaves the
 * token empty, and the caller gets that empty string.
 */
#include "adapters/wayland/ActivationToken.h"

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
  // The first activation global is kept; binding a second over it would lose the first proxy.
  if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !request->activation)
    request->activation = static_cast<xdg_activation_v1*>(
        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{Global, GlobalRemove};

void Done(void* data, xdg_activation_token_v1*, const char* token) {
  auto* request = static_cast<Request*>(data);
  // A std::string cannot be made from a null pointer, so null becomes the empty token.
  request->token = token ? token : "";
  request->done = true;
}
const xdg_activation_token_v1_listener kTokenListener{Done};

}  // namespace

std::string RequestActivationToken() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return {};
  Request request;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &request);
  if (wl_display_roundtrip(display) >= 0 && request.activation) {
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(request.activation);
    // Events are dispatched only in the round trips below, so the answer cannot come before this
    // listener is set.
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &request);
    // The window to come up is the installed program's.
    xdg_activation_token_v1_set_app_id(token, "org.rsitempolino.RSITempolino");
    xdg_activation_token_v1_commit(token);
    // Compositors answer a commit at once; a round trip or two sees it.
    for (int trip = 0; trip < 2 && !request.done; ++trip)
      if (wl_display_roundtrip(display) < 0) break;
    xdg_activation_token_v1_destroy(token);
  }
  if (request.activation) xdg_activation_v1_destroy(request.activation);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return request.token;
}

// A scripted Wayland compositor that does nothing but idle notifications: it
// offers a seat and, as asked on its command line, ext_idle_notifier_v1
// (--ext) and org_kde_kwin_idle (--kde). Lines on standard input send events
// to every notification made so far: "idle" (idled / idle) and "resume"
// (resumed). It reports on standard output, one line each:
//   socket NAME                      the socket clients connect to
//   bound INTERFACE                  a client bound a global
//   notification INTERFACE TIMEOUT   a client asked for a notification
//   sent EVENT COUNT                 an event went to COUNT notifications
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>
#include <wayland-server.h>

#include "ext-idle-notify-v1-server.h"
#include "kde-idle-server.h"

namespace {

struct Notification {
  wl_resource* resource;
  bool ext;
  bool idle = false;
};

std::vector<Notification> notifications;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Forget(wl_resource* resource) {
  for (auto it = notifications.begin(); it != notifications.end(); ++it)
    if (it->resource == resource) {
      notifications.erase(it);
      return;
    }
}

void DestroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// wl_seat, version 1: a seat without devices.
void SeatGetDevice(wl_client*, wl_resource*, uint32_t) {}
const struct wl_seat_interface kSeat = {SeatGetDevice, SeatGetDevice, SeatGetDevice, nullptr};

void BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(seat, &kSeat, nullptr, nullptr);
  wl_seat_send_capabilities(seat, 0);
  Say("bound wl_seat");
}

// ext_idle_notifier_v1
const struct ext_idle_notification_v1_interface kExtNotification = {DestroyResource};

void ExtGetNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout,
                        wl_resource*) {
  wl_resource* n = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                      wl_resource_get_version(notifier), id);
  wl_resource_set_implementation(n, &kExtNotification, nullptr, Forget);
  notifications.push_back({n, true});
  Say("notification ext_idle_notifier_v1 " + std::to_string(timeout));
}
const struct ext_idle_notifier_v1_interface kExtNotifier = {DestroyResource, ExtGetNotification};

void BindExt(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* r =
      wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kExtNotifier, nullptr, nullptr);
  Say("bound ext_idle_notifier_v1");
}

// org_kde_kwin_idle
void KdeSimulate(wl_client*, wl_resource*) {}
const struct org_kde_kwin_idle_timeout_interface kKdeTimeout = {DestroyResource, KdeSimulate};

void KdeGetTimeout(wl_client* client, wl_resource* idle, uint32_t id, wl_resource*,
                   uint32_t timeout) {
  wl_resource* n = wl_resource_create(client, &org_kde_kwin_idle_timeout_interface,
                                      wl_resource_get_version(idle), id);
  wl_resource_set_implementation(n, &kKdeTimeout, nullptr, Forget);
  notifications.push_back({n, false});
  Say("notification org_kde_kwin_idle " + std::to_string(timeout));
}
const struct org_kde_kwin_idle_interface kKdeIdle = {KdeGetTimeout};

void BindKde(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* r =
      wl_resource_create(client, &org_kde_kwin_idle_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(r, &kKdeIdle, nullptr, nullptr);
  Say("bound org_kde_kwin_idle");
}

int Send(bool idle) {
  int count = 0;
  for (Notification& n : notifications) {
    if (n.idle == idle) continue;  // each event only after the other one
    n.idle = idle;
    ++count;
    if (n.ext) {
      if (idle) ext_idle_notification_v1_send_idled(n.resource);
      else ext_idle_notification_v1_send_resumed(n.resource);
    } else {
      if (idle) org_kde_kwin_idle_timeout_send_idle(n.resource);
      else org_kde_kwin_idle_timeout_send_resumed(n.resource);
    }
  }
  return count;
}

std::string pending;

int StdinReady(int fd, uint32_t, void* data) {
  char buf[256];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) {
    wl_display_terminate(static_cast<wl_display*>(data));
    return 0;
  }
  pending.append(buf, static_cast<size_t>(n));
  for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
    const std::string line = pending.substr(0, eol);
    pending.erase(0, eol + 1);
    if (line != "idle" && line != "resume") {
      Say("? " + line);
      continue;
    }
    const int count = Send(line == "idle");
    // Reported once the events are on their way to the clients.
    wl_display_flush_clients(static_cast<wl_display*>(data));
    Say("sent " + line + " " + std::to_string(count));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool ext = false, kde = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ext") == 0) ext = true;
    else if (std::strcmp(argv[i], "--kde") == 0) kde = true;
  }
  wl_display* display = wl_display_create();
  const char* socket = wl_display_add_socket_auto(display);
  if (!socket) {
    std::fprintf(stderr, "idle_compositor: no socket (XDG_RUNTIME_DIR?)\n");
    return 1;
  }
  wl_global_create(display, &wl_seat_interface, 1, nullptr, BindSeat);
  if (ext) wl_global_create(display, &ext_idle_notifier_v1_interface, 1, nullptr, BindExt);
  if (kde) wl_global_create(display, &org_kde_kwin_idle_interface, 1, nullptr, BindKde);
  wl_event_loop_add_fd(wl_display_get_event_loop(display), STDIN_FILENO, WL_EVENT_READABLE,
                       StdinReady, display);
  Say(std::string("socket ") + socket);
  wl_display_run(display);
  wl_display_destroy_clients(display);
  wl_display_destroy(display);
  return 0;
}

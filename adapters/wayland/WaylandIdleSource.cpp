/*
 * Turns the compositor's idle and resumed events into the IdleState that polls read. Connect binds
 * a seat and an idle protocol in a first round trip, asks for a notification after kIdleTimeoutMs
 * and has it confirmed by a second. From then on Impl::Read dispatches events, called by the
 * socket notifier and by each poll, and the listeners write to the shared state. Once the
 * connection fails, lost stays set and polls read as active.
 */
#include "adapters/wayland/WaylandIdleSource.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstring>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client.h"
#include "kde-idle-client.h"

struct WaylandIdleSource::Impl {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* extNotifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
  ext_idle_notification_v1* extNotification = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
  std::string protocol;
  IdleState state;
  bool lost = false;  // the connection failed: activity can no longer be seen
  std::unique_ptr<QSocketNotifier> notifier;

  ~Impl() {
    // The notifier goes first because it watches the descriptor that disconnecting closes. The
    // null checks let a Connect that stopped halfway clean up here as well.
    notifier.reset();
    if (extNotification) ext_idle_notification_v1_destroy(extNotification);
    if (kdeTimeout) org_kde_kwin_idle_timeout_release(kdeTimeout);
    if (extNotifier) ext_idle_notifier_v1_destroy(extNotifier);
    if (kdeIdle) org_kde_kwin_idle_destroy(kdeIdle);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    if (display) {
      wl_display_flush(display);
      wl_display_disconnect(display);
    }
  }

  // Reads and dispatches whatever the compositor has sent, without waiting.
  void Read() {
    if (lost) return;
    // Preparing to read fails while events are still queued, so those are dispatched until it
    // succeeds; wl_display_read_events then completes the prepared read.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return Lose();
    }
    wl_display_flush(display);
    if (wl_display_read_events(display) < 0) return Lose();
    // Reading only queues the events; the listeners run here.
    if (wl_display_dispatch_pending(display) < 0) return Lose();
  }

  void Lose() {
    lost = true;
    // A closed connection's descriptor keeps reading as ready, so an enabled notifier would fire
    // again and again.
    if (notifier) notifier->setEnabled(false);
  }
};

namespace {

using Impl = WaylandIdleSource::Impl;

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t) {
  auto* impl = static_cast<Impl*>(data);
  // Only the first seat announced is kept, and the idle time-out is asked for that seat alone.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !impl->seat) {
    impl->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 &&
             !impl->extNotifier) {
    impl->extNotifier = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 && !impl->kdeIdle) {
    impl->kdeIdle = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

void ExtIdled(void* data, ext_idle_notification_v1*) { static_cast<Impl*>(data)->state.Idled(); }
void ExtResumed(void* data, ext_idle_notification_v1*) {
  static_cast<Impl*>(data)->state.Resumed();
}
const ext_idle_notification_v1_listener kExtListener = {ExtIdled, ExtResumed};

void KdeIdle(void* data, org_kde_kwin_idle_timeout*) { static_cast<Impl*>(data)->state.Idled(); }
void KdeResumed(void* data, org_kde_kwin_idle_timeout*) {
  static_cast<Impl*>(data)->state.Resumed();
}
const org_kde_kwin_idle_timeout_listener kKdeListener = {KdeIdle, KdeResumed};

}  // namespace

std::unique_ptr<WaylandIdleSource> WaylandIdleSource::Connect(const char* name) {
  auto impl = std::make_unique<Impl>();
  impl->display = wl_display_connect(name);
  if (!impl->display) return nullptr;
  impl->registry = wl_display_get_registry(impl->display);
  wl_registry_add_listener(impl->registry, &kRegistryListener, impl.get());
  // The globals are bound during this round trip. Returning null here or below lets ~Impl release
  // what was made so far.
  if (wl_display_roundtrip(impl->display) < 0 || !impl->seat) return nullptr;

  // With both protocols on offer, the ext one is used and the KDE one stays bound but idle.
  if (impl->extNotifier) {
    impl->protocol = "ext_idle_notifier_v1";
    impl->extNotification =
        ext_idle_notifier_v1_get_idle_notification(impl->extNotifier, kIdleTimeoutMs, impl->seat);
    ext_idle_notification_v1_add_listener(impl->extNotification, &kExtListener, impl.get());
  } else if (impl->kdeIdle) {
    impl->protocol = "org_kde_kwin_idle";
    impl->kdeTimeout = org_kde_kwin_idle_get_idle_timeout(impl->kdeIdle, impl->seat, kIdleTimeoutMs);
    org_kde_kwin_idle_timeout_add_listener(impl->kdeTimeout, &kKdeListener, impl.get());
  } else {
    return nullptr;
  }
  // The compositor must take the request: a refusal is a protocol error.
  if (wl_display_roundtrip(impl->display) < 0) return nullptr;

  // Events are read as they come, so that nothing piles up while the detector
  // is not polled (a break window or a dialog open).
  if (QCoreApplication::instance()) {
    impl->notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(impl->display),
                                                       QSocketNotifier::Read);
    // Moving the unique_ptr below does not move the Impl, so this pointer stays valid; the
    // notifier is a member of that Impl and cannot outlive it.
    Impl* raw = impl.get();
    QObject::connect(impl->notifier.get(), &QSocketNotifier::activated, [raw] { raw->Read(); });
  }
  return std::unique_ptr<WaylandIdleSource>(new WaylandIdleSource(std::move(impl)));
}

WaylandIdleSource::WaylandIdleSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WaylandIdleSource::~WaylandIdleSource() = default;

const std::string& WaylandIdleSource::Protocol() const { return impl_->protocol; }

bool WaylandIdleSource::ActiveSincePoll() {
  // Events still waiting at the socket must count for this poll; without an application object,
  // this is the only place that reads them.
  impl_->Read();
  // Without the compositor, breaks still come by the clock.
  if (impl_->lost) return true;
  // Clears the remembered resumption, so input followed by idleness is reported to one poll only.
  return impl_->state.TakeActiveSincePoll();
}

#pragma once
// Activity from a Wayland compositor's idle notifications, with a one-second
// time-out: ext_idle_notifier_v1 where the compositor offers it, else
// org_kde_kwin_idle. The connection is read on the thread that made the
// source, through a socket notifier, and once more at every poll.
#include <memory>
#include <string>

#include "adapters/activity/IdleActivity.h"

class WaylandIdleSource : public IActivitySource {
 public:
  // Connects to the named compositor (null: the one WAYLAND_DISPLAY names).
  // Null when it cannot be reached or offers neither idle protocol.
  static std::unique_ptr<WaylandIdleSource> Connect(const char* display = nullptr);
  ~WaylandIdleSource() override;

  bool ActiveSincePoll() override;
  // The protocol in use: "ext_idle_notifier_v1" or "org_kde_kwin_idle".
  const std::string& Protocol() const;

  struct Impl;

 private:
  explicit WaylandIdleSource(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

#pragma once
// Activity on GNOME: Mutter's idle monitor on the session bus, asked for the
// time since the last input at every poll.
#include <chrono>
#include <memory>

#include "adapters/wayland/IdleActivity.h"

class MutterIdleSource : public IActivitySource {
 public:
  // Null when the session bus has no idle monitor that answers.
  static std::unique_ptr<MutterIdleSource> Connect();

  bool ActiveSincePoll() override;

 private:
  MutterIdleSource() = default;
  std::chrono::steady_clock::time_point previousPoll_ = std::chrono::steady_clock::now();
};

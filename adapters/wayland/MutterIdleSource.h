#pragma once
// Activity on GNOME: Mutter's idle monitor on the session bus. An idle watch
// with the one-second time-out tells when the user goes idle, and a one-shot
// user-active watch, set each time, when the user comes back; a poll only
// reads the state those signals left, so an idle program makes no bus call.
#include <memory>

#include "adapters/activity/IdleActivity.h"

class MutterIdleSource : public IActivitySource {
 public:
  // Null when the session bus has no idle monitor that answers.
  static std::unique_ptr<MutterIdleSource> Connect();
  ~MutterIdleSource() override;

  bool ActiveSincePoll() override;

  class Watches;

 private:
  explicit MutterIdleSource(std::unique_ptr<Watches> watches);
  std::unique_ptr<Watches> watches_;
};

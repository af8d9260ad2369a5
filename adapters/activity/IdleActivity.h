#pragma once
// Activity as idle timers report it (a compositor's idle notifications, a
// system's time since the last input): not the input itself but whether the user
// has been idle for a time-out. With a one-second time-out, "the user did
// something since the previous poll" is "not idle now, or resumed since then".
#include <cstdint>

#include "platform/ActivitySource.h"

// The idle time-out every source is set to, in milliseconds.
inline constexpr uint32_t kIdleTimeoutMs = 1000;

// The state an idle notification's events leave behind.
class IdleState {
 public:
  void Idled() { idle_ = true; }
  void Resumed() {
    idle_ = false;
    resumed_ = true;
  }
  // True when not idle now or resumed since the previous call.
  bool TakeActiveSincePoll();

 private:
  bool idle_ = false;  // a new notification starts out not idle
  bool resumed_ = false;
};

// For a source that tells the time since the last input: active since the
// previous poll when that input came after the poll, or within the time-out.
bool ActiveByIdleTime(uint64_t idleMs, uint64_t sincePreviousPollMs);

/*
 * Boils idle reports down to one answer per poll; TakeActiveSincePoll forgets a resumption once it
 * has told it.
 */
#include "adapters/activity/IdleActivity.h"

#include <algorithm>

bool IdleState::TakeActiveSincePoll() {
  const bool active = !idle_ || resumed_;
  resumed_ = false;
  return active;
}

bool ActiveByIdleTime(uint64_t idleMs, uint64_t sincePreviousPollMs) {
  return idleMs < std::max<uint64_t>(kIdleTimeoutMs, sincePreviousPollMs);
}

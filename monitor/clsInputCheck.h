#pragma once
// The activity detector: did the user move the cursor or press a key or a
// mouse button since the previous poll? Also holds the tick's idle count and
// the active flag.
#include <cstdint>

#include "platform/User32.h"

class clsInputCheck {
 public:
  explicit clsInputCheck(IInput& input) : input_(input) {}

  // True when the cursor moved, or a key or button is down or was pressed
  // since the previous query. Any failure reads as no input.
  bool InputCheck();

  int32_t nSecondenIdle() const { return nSecondenIdle_; }
  void set_nSecondenIdle(int32_t value) { nSecondenIdle_ = value; }
  bool bUserIsActive() const { return active_; }
  void set_bUserIsActive(int64_t value) { active_ = value != 0; }

 private:
  IInput& input_;
  bool active_ = false;
  int32_t nSecondenIdle_ = 0;
  POINTAPI previous_{};
  POINTAPI current_{};
};

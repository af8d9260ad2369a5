#pragma once
// The detector's cursor and key queries answered from an activity source, for
// desktops that tell only whether the user was active. The cursor stands
// still at (0, 0); a poll (which starts with the cursor query) takes the
// source's answer, and when the user was active the first key queried after
// it reads as pressed since the previous query, once.
#include <memory>

#include "adapters/activity/IdleActivity.h"
#include "platform/User32.h"

class IdleInput : public IInput {
 public:
  explicit IdleInput(std::unique_ptr<IActivitySource> source) : source_(std::move(source)) {}

  bool GetCursorPos(POINTAPI& pt) override;
  int16_t GetAsyncKeyState(int32_t vKey) override;

 private:
  std::unique_ptr<IActivitySource> source_;
  bool pressed_ = false;  // active since the previous poll, not yet reported
};

// A source for desktops whose activity cannot be seen: every poll reads as
// active, so breaks come by the clock.
class ClockOnlySource : public IActivitySource {
 public:
  bool ActiveSincePoll() override { return true; }
};

// Every poll reads as active: for desktops whose activity cannot be seen.
std::unique_ptr<IInput> CreateClockOnlyInput();

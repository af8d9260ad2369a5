/*
 * Answers cursor and key queries from an activity source; the cursor query sets the flag that one
 * valid key query then uses up.
 */
#include "adapters/activity/IdleInput.h"

bool IdleInput::GetCursorPos(POINTAPI& pt) {
  pt = POINTAPI{};
  pressed_ = source_->ActiveSincePoll();
  return true;
}

int16_t IdleInput::GetAsyncKeyState(int32_t vKey) {
  if (vKey < 0 || vKey > 255 || !pressed_) return 0;
  pressed_ = false;
  return 0x0001;
}

std::unique_ptr<IInput> CreateClockOnlyInput() {
  return std::make_unique<IdleInput>(std::make_unique<ClockOnlySource>());
}

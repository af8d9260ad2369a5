#pragma once
// Small helpers shared by the break windows.
#include <string>

#include "platform/Clock.h"

// Half of a pixel count, rounded down (also for negative counts).
inline int HalfDown(int pixels) { return (pixels - (pixels < 0 ? 1 : 0)) / 2; }

// The time of day as "hh:mm:ss" on the 24-hour clock.
std::string ClockText(const LocalDateTime& t);

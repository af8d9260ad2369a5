#pragma once
// What a screen reader reads for the break windows' controls that show no
// words of their own (the texts a catalogue will translate).
#include "text/Translate.h"

namespace accessible_names {

// The break screen's remaining time and clock, read before the time they show.
inline constexpr char kTimeLeft[] = N_("Time left");
inline constexpr char kClock[] = N_("Clock");
// The break screen's bar, which shrinks as the break passes.
inline constexpr char kBreakProgress[] = N_("Break progress");

}  // namespace accessible_names

#pragma once
// What a screen reader reads for the break windows' controls that show no
// words of their own (the texts a catalogue will translate).
namespace accessible_names {

// The break screen's remaining time and clock, read before the time they show.
inline constexpr char kTimeLeft[] = "Time left";
inline constexpr char kClock[] = "Clock";
// The break screen's bar, which shrinks as the break passes.
inline constexpr char kBreakProgress[] = "Break progress";

}  // namespace accessible_names

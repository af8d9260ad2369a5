#pragma once
// The desktop's own sounds for the moments of a break.

enum class SoundEvent {
  BreakStarts,  // the break screen comes up
  BreakEnds,    // the break has run its course
};

class ISound {
 public:
  virtual ~ISound() = default;
  // Starts the event's sound and returns at once. Never fails: without a
  // sound server or a sound for the event nothing is heard.
  virtual void Play(SoundEvent event) = 0;
};

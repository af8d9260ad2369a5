#pragma once
// What the monitor tells a record of the user's day: the moments the user
// becomes active or inactive, each second with input, and the breaks. With
// no record set the monitor tells nobody.
#include "monitor/BreakWindows.h"

enum class MonitorEvent {
  Active,           // the user became active
  Inactive,         // the user became inactive (idle for more than 15 seconds)
  BreakShown,       // the break screen came up
  NaturalBreak,     // idle for a whole minimum break, or the computer slept as long
  MicroBreakShown,  // the microbreak window came up
  ProgramCloses,    // the main window unloads: the program ends
};

class IActivityRecord {
 public:
  virtual ~IActivityRecord() = default;
  virtual void Record(MonitorEvent event) = 0;
  // How the break screen that came up ended.
  virtual void BreakEnded(BreakOutcome outcome) = 0;
  // A tick saw input: one more active second.
  virtual void ActiveSecond() = 0;
};

#pragma once
// The one process-wide record of settings, countdowns and break-window flags.
// Every window reads and writes its fields directly, on the one UI thread.
#include <cstdint>
#include <string>

struct GlobalsRecord {
  int32_t g_TijdTotPauze = 0;        // work time between breaks, seconds
  int32_t g_SecondsToBreak = 0;      // work countdown
  int32_t g_MinimumPauze = 0;        // minimum break, seconds
  std::string g_Message;             // break message (UTF-8)
  int32_t g_MicroPauzeTijd = 0;      // microbreak interval; 0 = off
  int32_t g_SecondsToMicroBreak = 0; // microbreak countdown
  int32_t g_IgnoreTime = 0;          // postponement by Ignore, seconds
  bool g_BreakScreenOpen = false;
  bool g_MicroBreakScreenOpen = false;
  bool g_MaximizeBreakScreen = false;
};

// Created zeroed at start, alive until the program ends.
extern GlobalsRecord modGlobals;

// Puts every field back to its start value (tests start each case from here).
void ResetGlobals();

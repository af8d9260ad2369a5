#pragma once
// The record as loading with no stored settings leaves it: the defaults.
#include "monitor/modGlobals.h"

inline void SetDefaultSettings() {
  ResetGlobals();
  auto& g = modGlobals;
  g.g_TijdTotPauze = g.g_SecondsToBreak = 3600;
  g.g_MinimumPauze = 300;
  g.g_Message = "Break!";
  g.g_MicroPauzeTijd = g.g_SecondsToMicroBreak = 300;
  g.g_IgnoreTime = 30;
  g.g_MaximizeBreakScreen = true;
}

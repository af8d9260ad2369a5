/*
 * Copies eight settings out of modGlobals so that a test can compare them in one step and see each
 * by name when they differ.
 */
#pragma once
// The settings part of modGlobals as one comparable value, for the store tests.
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "monitor/modGlobals.h"

struct SettingsFields {
  int32_t tijdTotPauze = 0, secondsToBreak = 0, minimumPauze = 0;
  std::string message;
  int32_t microPauzeTijd = 0, secondsToMicroBreak = 0, ignoreTime = 0;
  bool maximize = false;

  // Ties references, so nothing is copied. A field missing from this list would be ignored by the
  // comparison.
  auto Tie() const {
    return std::tie(tijdTotPauze, secondsToBreak, minimumPauze, message, microPauzeTijd,
                    secondsToMicroBreak, ignoreTime, maximize);
  }
  bool operator==(const SettingsFields& o) const { return Tie() == o.Tie(); }
};

inline SettingsFields CurrentSettings() {
  const auto& g = modGlobals;
  // The values are matched by position, so they must follow the declaration order above; two
  // swapped numbers would still compile.
  return {g.g_TijdTotPauze,  g.g_SecondsToBreak,      g.g_MinimumPauze, g.g_Message,
          g.g_MicroPauzeTijd, g.g_SecondsToMicroBreak, g.g_IgnoreTime,  g.g_MaximizeBreakScreen};
}

// The defaults of an empty store.
inline const SettingsFields kDefaultSettings{3600, 3600, 300, "Break!", 300, 300, 30, true};

inline std::ostream& operator<<(std::ostream& os, const SettingsFields& s) {
  return os << "{TijdTotPauze " << s.tijdTotPauze << ", SecondsToBreak " << s.secondsToBreak
            << ", MinimumPauze " << s.minimumPauze << ", Message \"" << s.message
            << "\", MicroPauzeTijd " << s.microPauzeTijd << ", SecondsToMicroBreak "
            << s.secondsToMicroBreak << ", IgnoreTime " << s.ignoreTime << ", Maximize "
            << s.maximize << "}";
}

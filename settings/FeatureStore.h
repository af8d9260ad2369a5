#pragma once
// The values of pause, warning and full-screen wait, kept in the settings key
// beside the six settings under names of their own. The loading of the six
// settings never reads them, so a store holding them loads as before.
#include <cstdint>

#include "platform/Registry.h"

inline constexpr const char* kPauseUntilValue = "PauseUntil";
inline constexpr const char* kWarnBeforeBreakValue = "WarnBeforeBreak";
inline constexpr const char* kWaitForFullScreenValue = "WaitForFullScreen";

// "PauseUntil" holds the end of a timed pause in seconds since the epoch, or
// "-1" for a pause until the user resumes; it is absent while not paused.
inline constexpr int64_t kPauseUntilResumed = -1;

struct StoredFeatures {
  bool paused = false;
  int64_t pauseUntil = 0;  // seconds since the epoch; kPauseUntilResumed: no end
  bool warnBeforeBreak = false;
  bool waitForFullScreen = false;
};

// Reads the three values; absent, empty or unreadable values leave their
// defaults (not paused, both flags off). Never fails.
StoredFeatures LoadFeatureSettings(IRegistry& registry);

// Stores a flag as "-1" or "0".
void SaveFeatureFlag(IRegistry& registry, const char* name, bool on);
// Stores the pause's end, or removes the value when not paused.
void SavePause(IRegistry& registry, bool paused, int64_t until);

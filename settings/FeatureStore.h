#pragma once
// The values of pause, warning, full-screen wait, the break choices and the
// activity record, kept in the settings key beside the six settings under
// names of their own. The loading of the six settings never reads them, so a
// store holding them loads as before.
#include <cstdint>

#include "platform/Registry.h"

inline constexpr const char* kPauseUntilValue = "PauseUntil";
inline constexpr const char* kWarnBeforeBreakValue = "WarnBeforeBreak";
inline constexpr const char* kWaitForFullScreenValue = "WaitForFullScreen";
inline constexpr const char* kPostponeBreaksValue = "PostponeBreaks";
inline constexpr const char* kStrictBreaksValue = "StrictBreaks";
inline constexpr const char* kBreakSoundValue = "BreakSound";
inline constexpr const char* kLockDuringBreaksValue = "LockDuringBreaks";
// Whether the activity and the breaks are recorded in the daily files.
inline constexpr const char* kKeepRecordValue = "KeepRecord";
// How long a postpone puts the break off, in seconds; absent: 5 minutes.
inline constexpr const char* kPostponeSecondsValue = "PostponeSeconds";
inline constexpr int32_t kDefaultPostponeSeconds = 300;
inline constexpr int32_t kShortestPostpone = 10;
inline constexpr int32_t kLongestPostpone = 3600;

// "PauseUntil" holds the end of a timed pause in seconds since the epoch, or
// "-1" for a pause until the user resumes; it is absent while not paused.
inline constexpr int64_t kPauseUntilResumed = -1;

struct StoredFeatures {
  bool paused = false;
  int64_t pauseUntil = 0;  // seconds since the epoch; kPauseUntilResumed: no end
  bool warnBeforeBreak = false;
  bool waitForFullScreen = false;
  // The break choices.
  bool postponeBreaks = false;
  bool strictBreaks = false;
  bool breakSound = false;
  bool lockDuringBreaks = false;
  int32_t postponeSeconds = kDefaultPostponeSeconds;  // within the bounds above
  bool keepRecord = false;
};

// Reads the values; absent, empty or unreadable values leave their
// defaults (not paused, both flags off). Never fails.
StoredFeatures LoadFeatureSettings(IRegistry& registry);

// Stores a flag as "-1" or "0".
void SaveFeatureFlag(IRegistry& registry, const char* name, bool on);
// Stores the pause's end, or removes the value when not paused.
void SavePause(IRegistry& registry, bool paused, int64_t until);

#pragma once
// What the user can ask of the monitor beyond its settings: a pause of the
// reminders, a warning before the break, and a break that waits while the
// active window is full-screen. The monitor's tick asks this object at the
// points where these change its course; with everything off it changes
// nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/FullScreenProbe.h"
#include "platform/Notifier.h"
#include "platform/Registry.h"
#include "text/Translate.h"

inline constexpr const char* kWarningText = N_("Break in 30 seconds");
inline constexpr const char* kWaitingTip = N_("Break waits for the full-screen program");
inline constexpr const char* kPausedLabel = N_("Paused");

class Features {
 public:
  static constexpr int kWarnSeconds = 30;        // the warning comes this long before the break
  static constexpr int kWarnMinimumWork = 60;    // no warning for shorter work times
  static constexpr int64_t kLongestWait = 3600;  // a waiting break comes after this at the latest

  Features(IClock& clock, IRegistry& registry, INotifier& notifier, IFullScreenProbe& probe);

  // Takes the stored values; a pause whose end has passed is over (and
  // forgotten in the store). Never fails.
  void Load();

  // --- the pause ---
  // Pauses for minutes (0: until the user resumes) and keeps the end in the store.
  void Pause(int minutes);
  // Ends the pause: both countdowns start again from their full values.
  void Resume();
  // True while paused; a timed pause whose end has come is resumed here.
  bool PauseInForce();
  bool Paused() const { return paused_; }
  bool PausedUntilResumed() const { return paused_ && until_ == 0; }
  // "Paused until HH:MM" (local time of the end), "Paused until <date>
  // HH:MM" (the user's short date) when the end is on another day, or
  // "Paused".
  std::string PauseTip();

  // --- the warning ---
  bool WarnBeforeBreak() const { return warn_; }
  void SetWarnBeforeBreak(bool on);
  // Called at every tick with the work countdown before the tick lowers it:
  // notifies once when the break is kWarnSeconds away.
  void WarnIfDue(int32_t secondsToBreak, int32_t workTime);

  // --- the waiting break ---
  bool WaitForFullScreen() const { return wait_; }
  void SetWaitForFullScreen(bool on);
  // Called at a tick that finds the break due: true when the break is to wait.
  bool BreakWaits();
  bool Waiting() const { return waiting_; }
  // The break came (or the countdown restarted): the wait is over.
  void WaitOver() { waiting_ = false; }

  // Runs whenever a pause begins or ends (the menu shows which item applies).
  std::function<void()> onPauseChanged;

 private:
  int64_t NowSeconds();
  void EndPause();

  IClock& clock_;
  IRegistry& registry_;
  INotifier& notifier_;
  IFullScreenProbe& probe_;
  bool paused_ = false;
  int64_t until_ = 0;  // seconds since the epoch; 0: until resumed
  bool warn_ = false;
  bool warned_ = false;
  bool wait_ = false;
  bool waiting_ = false;
  int64_t waitStart_ = 0;
};

/*
 * Decides, when the monitor's tick asks, whether reminders are paused, a warning is due or a break
 * must wait. The switches and the pause with its end are kept in the registry; whether a warning
 * was given or a break is waiting lives only in memory. Nothing here runs on a timer of its own,
 * so a timed pause runs out at the first PauseInForce call at or after its end.
 */
#include "monitor/Features.h"

#include <cstdio>

#include "monitor/modGlobals.h"
#include "settings/FeatureStore.h"
#include "text/Translate.h"
#include "text/Format.h"

Features::Features(IClock& clock, IRegistry& registry, INotifier& notifier,
                   IFullScreenProbe& probe)
    : clock_(clock), registry_(registry), notifier_(notifier), probe_(probe) {}

int64_t Features::NowSeconds() { return clock_.ToSeconds(clock_.Now()); }

void Features::Load() {
  const StoredFeatures stored = LoadFeatureSettings(registry_);
  warn_ = stored.warnBeforeBreak;
  wait_ = stored.waitForFullScreen;
  paused_ = false;
  if (!stored.paused) return;
  if (stored.pauseUntil == kPauseUntilResumed) {
    paused_ = true;
    until_ = 0;
  } else if (stored.pauseUntil > NowSeconds()) {
    paused_ = true;
    until_ = stored.pauseUntil;
  } else {
    SavePause(registry_, false, 0);  // its end has passed: simply over
  }
}

void Features::Pause(int minutes) {
  paused_ = true;
  until_ = minutes > 0 ? NowSeconds() + int64_t{minutes} * 60 : 0;
  waiting_ = false;
  // In memory an end of 0 means no end; the store marks that with its own value, which Load turns
  // back into 0.
  SavePause(registry_, true, until_ ? until_ : kPauseUntilResumed);
  if (onPauseChanged) onPauseChanged();
}

void Features::EndPause() {
  paused_ = false;
  until_ = 0;
  warned_ = false;
  GlobalsRecord& g = modGlobals;
  // Both countdowns are refilled before onPauseChanged runs, so a listener that displays them
  // reads the full values.
  g.g_SecondsToBreak = g.g_TijdTotPauze;
  g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;
  SavePause(registry_, false, 0);
  if (onPauseChanged) onPauseChanged();
}

void Features::Resume() {
  if (paused_) EndPause();
}

bool Features::PauseInForce() {
  if (!paused_) return false;
  if (until_ != 0 && NowSeconds() >= until_) {
    EndPause();
    return false;
  }
  return true;
}

std::string Features::PauseTip() {
  if (!paused_ || until_ == 0) return tx(kPausedLabel);
  // The end's local time, with its date when that is not today.
  const LocalDateTime now = clock_.Now();
  const LocalDateTime end = clock_.At(until_);
  char time[8];
  std::snprintf(time, sizeof time, "%02d:%02d", end.Hour, end.Minute);
  const bool today = end.Year == now.Year && end.Month == now.Month && end.Day == now.Day;
  return text::Format(tx("Paused until %s"), {(today ? "" : clock_.ShortDate(end) + " ") + time});
}

void Features::SetWarnBeforeBreak(bool on) {
  warn_ = on;
  SaveFeatureFlag(registry_, kWarnBeforeBreakValue, on);
}

void Features::WarnIfDue(int32_t secondsToBreak, int32_t workTime) {
  if (secondsToBreak > kWarnSeconds) {
    warned_ = false;  // a new countdown
    return;
  }
  if (!warn_ || warned_ || paused_ || workTime < kWarnMinimumWork) return;
  // An exact match, not a lower bound: switched on with 20 seconds left, the warning stays silent
  // until the next countdown reaches 30.
  if (secondsToBreak != kWarnSeconds) return;
  warned_ = true;
  notifier_.Notify(tx(kWarningText));
}

void Features::SetWaitForFullScreen(bool on) {
  wait_ = on;
  if (!on) waiting_ = false;
  SaveFeatureFlag(registry_, kWaitForFullScreenValue, on);
}

bool Features::BreakWaits() {
  if (!wait_) return false;
  const int64_t now = NowSeconds();
  if (!waiting_) {
    if (!probe_.ActiveWindowIsFullScreen()) return false;
    waiting_ = true;
    waitStart_ = now;
    return true;
  }
  if (now < waitStart_) waitStart_ = now;  // the clock was set back
  // The waiting state stays set after the limit, otherwise the next call would begin another hour.
  // A wait begun at 1000 ends at 4600, and WaitOver clears the state.
  if (now - waitStart_ >= kLongestWait) return false;
  return probe_.ActiveWindowIsFullScreen();
}

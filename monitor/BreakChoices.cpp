/*
 * Holds the break options in memory, writes each change through to the registry, and turns them
 * into the offer for the next break screen. The monitor's break routine asks for that offer first,
 * then reports that the break begins and, once the modal window has closed, how it ended. The
 * outcome feeds the count of postpones in a row, which in turn limits the following offer.
 */
#include "monitor/BreakChoices.h"

#include "settings/FeatureStore.h"
#include "text/Translate.h"

namespace {
const char* ValueName(BreakOption option) {
  switch (option) {
    case BreakOption::Postpone: return kPostponeBreaksValue;
    case BreakOption::Strict: return kStrictBreaksValue;
    case BreakOption::Sound: return kBreakSoundValue;
    case BreakOption::Lock: return kLockDuringBreaksValue;
  }
  return kPostponeBreaksValue;
}
}  // namespace

BreakChoices::BreakChoices(IRegistry& registry, ISound& sound, IScreenLocker& locker,
                           INotifier& notifier)
    : registry_(registry), sound_(sound), locker_(locker), notifier_(notifier) {}

void BreakChoices::Load() {
  const StoredFeatures stored = LoadFeatureSettings(registry_);
  postpone_ = stored.postponeBreaks;
  strict_ = stored.strictBreaks;
  soundOn_ = stored.breakSound;
  lock_ = stored.lockDuringBreaks;
  postponeSeconds_ = stored.postponeSeconds;
}

bool BreakChoices::Option(BreakOption option) const {
  switch (option) {
    case BreakOption::Postpone: return postpone_;
    case BreakOption::Strict: return strict_;
    case BreakOption::Sound: return soundOn_;
    case BreakOption::Lock: return lock_;
  }
  return false;
}

void BreakChoices::SetOption(BreakOption option, bool on) {
  switch (option) {
    case BreakOption::Postpone: postpone_ = on; break;
    case BreakOption::Strict: strict_ = on; break;
    case BreakOption::Sound: soundOn_ = on; break;
    case BreakOption::Lock: lock_ = on; break;
  }
  SaveFeatureFlag(registry_, ValueName(option), on);
}

BreakScreenChoices BreakChoices::ScreenChoices() const {
  BreakScreenChoices choices;
  choices.ignore = !strict_;
  // Strict wins over postpone. With the limit at 2, a count of 0 or 1 still offers the button;
  // after the second postpone in a row the count is 2 and the next screen comes without it.
  choices.postpone = postpone_ && !strict_ && postponesInARow_ < kMostPostponesInARow;
  choices.postponeSeconds = postponeSeconds_;
  return choices;
}

void BreakChoices::BreakBegins() {
  if (soundOn_) sound_.Play(SoundEvent::BreakStarts);
  if (!lock_) return;
  // The callback captures this, so the object must outlive any lock request whose callback can
  // still run.
  locker_.Lock([this](const std::string& why) {
    if (toldCannotLock_) return;
    toldCannotLock_ = true;
    notifier_.Notify(tx(kCouldNotLockText) + why);
  });
}

void BreakChoices::BreakEnded(BreakOutcome outcome) {
  switch (outcome) {
    case BreakOutcome::Taken:
      postponesInARow_ = 0;
      if (soundOn_) sound_.Play(SoundEvent::BreakEnds);
      break;
    case BreakOutcome::Postponed: ++postponesInARow_; break;
    case BreakOutcome::Ignored: break;  // Ignore neither takes the break nor postpones it
  }
}

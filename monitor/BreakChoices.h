#pragma once
// The choices a user has at the break itself: postpone it, make it strict,
// hear it start and end, lock the screen for it. The monitor asks this
// object what the break screen offers and tells it when a break begins and
// how it ended; with every choice off it changes nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "monitor/BreakWindows.h"
#include "platform/Notifier.h"
#include "platform/Registry.h"
#include "platform/ScreenLocker.h"
#include "platform/Sound.h"
#include "text/Translate.h"

enum class BreakOption { Postpone, Strict, Sound, Lock };

// What the user is told, once per run, when the screen could not be locked.
inline constexpr const char* kCouldNotLockText = N_("The screen could not be locked: ");

class BreakChoices {
 public:
  static constexpr int kMostPostponesInARow = 2;

  BreakChoices(IRegistry& registry, ISound& sound, IScreenLocker& locker, INotifier& notifier);

  // Takes the stored values. Never fails.
  void Load();

  bool Option(BreakOption option) const;
  // Sets an option and keeps it in the store.
  void SetOption(BreakOption option, bool on);
  int32_t PostponeSeconds() const { return postponeSeconds_; }

  // What the next break screen offers: no Ignore and no postpone when strict;
  // the postpone only while the breaks before were not postponed twice in a row.
  BreakScreenChoices ScreenChoices() const;
  // The break screen comes up: its sound, the lock.
  void BreakBegins();
  // The break screen has closed as outcome says.
  void BreakEnded(BreakOutcome outcome);
  // The work countdown started again from the work time (a break taken,
  // also a natural one): the postpones in a row start again from none.
  void CountdownRestarted() { postponesInARow_ = 0; }
  int PostponesInARow() const { return postponesInARow_; }

 private:
  IRegistry& registry_;
  ISound& sound_;
  IScreenLocker& locker_;
  INotifier& notifier_;
  bool postpone_ = false, strict_ = false, soundOn_ = false, lock_ = false;
  int32_t postponeSeconds_ = 300;
  int postponesInARow_ = 0;
  bool toldCannotLock_ = false;
};

#pragma once
// The two break windows as the monitor shows them: each call shows a fresh
// window modally and returns once it has closed.
#include <cstdint>

// How a break screen ended: it ran its course (or the system closed it), the
// user pressed Ignore, or the user postponed it.
enum class BreakOutcome { Taken, Ignored, Postponed };

// What the break screen offers besides its countdown. The defaults are the
// plain break screen: Ignore from the third second, nothing else.
struct BreakScreenChoices {
  bool ignore = true;             // the Ignore button (false: a strict break)
  bool postpone = false;          // a button that postpones the break
  int32_t postponeSeconds = 300;  // the work countdown after a postpone
};

class IBreakWindows {
 public:
  virtual ~IBreakWindows() = default;
  // The break screen; returns how it ended.
  virtual BreakOutcome ShowPauzeModal(const BreakScreenChoices& choices) = 0;
  virtual void ShowMicroPauzeModal() = 0;  // the microbreak window
};

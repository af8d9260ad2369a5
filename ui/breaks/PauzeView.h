#pragma once
// The break screen's window and the controls its handlers write.
#include "platform/Controls.h"

// The break screen's events: the window's, and the clicks of Ignore and of
// the postpone button.
class IPauzeEvents : public IFormEvents {
 public:
  virtual void btnNegeren_Click() {}
  virtual void btnPostpone_Click() {}
};

class IPauzeView : public virtual IWindow {
 public:
  virtual IControl& fraPlaceHolder() = 0;  // black frame behind the bar
  virtual IControl& fraPauze() = 0;        // the progress bar
  virtual IControl& lblTime() = 0;         // clock
  virtual IControl& Label1() = 0;          // remaining break time
  virtual IControl& btnNegeren() = 0;      // the Ignore button
  virtual IControl& btnPostpone() = 0;     // postpones the break; hidden unless offered
  // Sends the window's events and the button clicks to events (null: none).
  virtual void SetPauzeEvents(IPauzeEvents* events) = 0;
};

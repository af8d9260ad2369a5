#pragma once
// The break screen's window and the controls its handlers write.
#include "platform/Controls.h"

// The break screen's events: the window's, and the Ignore button's click.
class IPauzeEvents : public IFormEvents {
 public:
  virtual void btnNegeren_Click() {}
};

class IPauzeView : public virtual IWindow {
 public:
  virtual IControl& fraPlaceHolder() = 0;  // black frame behind the bar
  virtual IControl& fraPauze() = 0;        // the progress bar
  virtual IControl& lblTime() = 0;         // clock
  virtual IControl& Label1() = 0;          // remaining break time
  virtual IControl& btnNegeren() = 0;      // the Ignore button
  // Sends the window's events and the Ignore click to events (null: none).
  virtual void SetPauzeEvents(IPauzeEvents* events) = 0;
};

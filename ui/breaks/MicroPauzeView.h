#pragma once
// The microbreak window and the controls its handlers write.
#include "platform/Controls.h"

class IMicroPauzeView : public virtual IWindow {
 public:
  virtual IControl& fraMicroPauze() = 0;      // the growing bar
  virtual IControl& fraMicroPauzeBack() = 0;  // the bar's background
  virtual IControl& Label1() = 0;             // "Microbreak" on the bar
  virtual IControl& Label2() = 0;             // "Microbreak" on the background
};

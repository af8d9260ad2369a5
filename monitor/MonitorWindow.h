#pragma once
// The parts of the main window that the monitor writes.
#include "platform/Controls.h"

class IMonitorWindow {
 public:
  virtual ~IMonitorWindow() = default;
  virtual IWindow& Form() = 0;
  virtual IControl& Label1() = 0;               // idle seconds
  virtual IControl& lblBreak() = 0;             // work countdown
  virtual IControl& lblMicroPauzeTeller() = 0;  // microbreak countdown
};

#pragma once
// The two break windows as the monitor shows them: each call shows a fresh
// window modally and returns once it has closed.

class IBreakWindows {
 public:
  virtual ~IBreakWindows() = default;
  virtual void ShowPauzeModal() = 0;       // the break screen
  virtual void ShowMicroPauzeModal() = 0;  // the microbreak window
};

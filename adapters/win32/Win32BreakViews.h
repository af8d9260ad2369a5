#pragma once
// The break screen and the microbreak window on Windows, and the factory
// that makes a fresh one for each showing.
#include "adapters/win32/Win32Controls.h"
#include "adapters/win32/Win32Window.h"
#include "ui/breaks/BreakViewFactory.h"

// The break screen: a caption bar without system menu or buttons, not
// movable, no task-bar button; the bar lies in front of its black frame.
class Win32PauzeView : public Win32Window, public IPauzeView {
 public:
  Win32PauzeView();
  ~Win32PauzeView() override;
  IControl& fraPlaceHolder() override { return fraPlaceHolder_; }
  IControl& fraPauze() override { return fraPauze_; }
  IControl& lblTime() override { return lblTime_; }
  IControl& Label1() override { return Label1_; }
  IControl& btnNegeren() override { return btnNegeren_; }
  IControl& btnPostpone() override { return btnPostpone_; }
  void SetPauzeEvents(IPauzeEvents* events) override;

 protected:
  // Escape, Alt+F4 and the window manager's close are refused; only the end
  // of the desktop session closes the break screen from outside.
  bool AllowClose(int unloadReason) override;
  // It has no minimize function; a window manager that minimizes it anyway
  // gets it back at once.
  void MinimizedOutside() override;

 private:
  IPauzeEvents* pauzeEvents_ = nullptr;
  Win32Control fraPlaceHolder_, fraPauze_, lblTime_, Label1_, btnNegeren_, btnPostpone_;
};

// The microbreak window: a small dialog-framed window with a growing bar.
class Win32MicroPauzeView : public Win32Window, public IMicroPauzeView {
 public:
  Win32MicroPauzeView();
  ~Win32MicroPauzeView() override;
  IControl& fraMicroPauze() override { return fraMicroPauze_; }
  IControl& fraMicroPauzeBack() override { return fraMicroPauzeBack_; }
  IControl& Label1() override { return Label1_; }
  IControl& Label2() override { return Label2_; }

 private:
  Win32Control fraMicroPauze_, fraMicroPauzeBack_, Label1_, Label2_;
};

class Win32BreakViewFactory : public IBreakViewFactory {
 public:
  std::unique_ptr<IPauzeView> CreatePauzeView() override;
  std::unique_ptr<IMicroPauzeView> CreateMicroPauzeView() override;
};

#pragma once
// The microbreak window as a Qt window: client 162 x 65, fixed dialog border
// with a close button (the user may close it), no task-bar entry, the
// system's window background.
#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtWindow.h"
#include "ui/breaks/MicroPauzeView.h"

class QtMicroPauzeView : public QtWindow, public IMicroPauzeView {
 public:
  QtMicroPauzeView();
  ~QtMicroPauzeView() override;

  IControl& fraMicroPauze() override { return fraMicroPauze_; }
  IControl& fraMicroPauzeBack() override { return fraMicroPauzeBack_; }
  IControl& Label1() override { return Label1_; }
  IControl& Label2() override { return Label2_; }

 private:
  QtControl fraMicroPauze_, fraMicroPauzeBack_, Label1_, Label2_;
};

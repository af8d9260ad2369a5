#pragma once
// The break screen as a Qt window: client 313 x 162, fixed border, a caption
// bar without close button or system menu, not movable where the window
// manager honours that, no task-bar entry. Closes that come from the user or
// the window manager are refused; the end of the desktop session is not.
#include <memory>

#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtWindow.h"
#include "ui/breaks/PauzeView.h"

class QPushButton;

class QtPauzeView : public QtWindow, public IPauzeView {
 public:
  QtPauzeView();
  ~QtPauzeView() override;

  IControl& fraPlaceHolder() override { return fraPlaceHolder_; }
  IControl& fraPauze() override { return fraPauze_; }
  IControl& lblTime() override { return lblTime_; }
  IControl& Label1() override { return Label1_; }
  IControl& btnNegeren() override { return btnNegeren_; }
  IControl& btnPostpone() override { return btnPostpone_; }
  void SetPauzeEvents(IPauzeEvents* events) override;

  QPushButton* IgnoreButton() const;
  QPushButton* PostponeButton() const;

 protected:
  bool CloseRequested(int unloadReason) override;

 private:
  QtControl fraPlaceHolder_, fraPauze_, lblTime_, Label1_, btnNegeren_, btnPostpone_;
  IPauzeEvents* pauzeEvents_ = nullptr;
};

#pragma once
// The main window: the countdown labels inside their frame of lines, the tray
// control's picture, the one menu; no task-bar entry.
#include <QLabel>

#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtWindow.h"
#include "ui/main/MainView.h"

class QAction;

class QtMainView : public QtWindow, public IMainView {
 public:
  QtMainView();

  IWindow& Form() override { return *this; }
  IControl& Label1() override { return label1_; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro_; }
  IControl& lblPauzeTijd() override { return lblPauzeTijd_; }
  void SetHandlers(IMainEvents* handlers) override;

  // Where the tray control shows its 36 x 36 surface (client 304, 96).
  QWidget* Tray1Surface() const { return tray1_; }
  QAction* TipsOefeningenItem() const { return tips_; }

 private:
  QLabel* AddLabel(const QString& name, const QString& text, int left, int top, int width,
                   int height, bool bold);
  void AddLine(int x1, int y1, int x2, int y2);

  IMainEvents* handlers_ = nullptr;
  QtControl label1_, lblBreak_, lblMicro_, lblPauzeTijd_;
  QWidget* tray1_ = nullptr;
  QAction* tips_ = nullptr;
};

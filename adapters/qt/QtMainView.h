#pragma once
// The main window: the countdown labels inside their frame of lines, the tray
// control's picture, the one menu; no task-bar entry.
#include <QLabel>
#include <functional>
#include <utility>
#include <vector>

#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtWindow.h"
#include "ui/main/BreakOptionsMenu.h"
#include "ui/main/FeatureMenu.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainView.h"
#include "ui/main/TrayHostRule.h"

class QAction;
class QMenu;

class QtMainView : public QtWindow,
                   public IMainView,
                   public IFeatureMenuView,
                   public IBreakOptionsMenuView,
                   public IRecordMenuView,
                   public ITrayHostView {
 public:
  QtMainView();

  IWindow& Form() override { return *this; }
  IControl& Label1() override { return label1_; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro_; }
  IControl& lblPauzeTijd() override { return lblPauzeTijd_; }
  void SetHandlers(IMainEvents* handlers) override;

  // Hiding to the tray needs a tray host to show the icon: shows and hides
  // go through the rule that keeps the window reachable without one.
  TrayHostRule& TrayHost() { return trayHost_; }
  void SetVisible(bool visible) override { trayHost_.SetVisible(visible); }

  // ITrayHostView
  void ShowWindowNow(bool visible) override { QtWindow::SetVisible(visible); }
  void SetTaskbarEntry(bool entry) override;
  bool WindowUnloaded() const override { return IsUnloaded(); }

  // IFeatureMenuView
  void SetFeatureEvents(IFeatureMenuEvents* events) override { featureEvents_ = events; }
  void ShowPaused(bool paused) override;
  void SetWarnChecked(bool checked) override;
  void SetFullScreenChecked(bool checked) override;
  // IBreakOptionsMenuView
  void SetBreakOptionsEvents(IBreakOptionsMenuEvents* events) override {
    breakOptionsEvents_ = events;
  }
  void SetBreakOptionChecked(BreakOption option, bool checked) override;
  // IRecordMenuView
  void SetRecordEvents(IRecordMenuEvents* events) override { recordEvents_ = events; }
  void SetKeepRecordChecked(bool checked) override;

  // Where the tray control shows its 36 x 36 surface (client 304, 96).
  QWidget* Tray1Surface() const { return tray1_; }
  // The window's one menu ("&Menu").
  QMenu* MainMenu() const { return menu_; }
  QAction* TipsOefeningenItem() const { return tips_; }
  QAction* PauseItem() const { return pause_; }
  QAction* ResumeItem() const { return resume_; }
  QAction* WarnItem() const { return warn_; }
  QAction* FullScreenItem() const { return fullScreen_; }

 private:
  QLabel* AddLabel(const QString& name, const QString& text, int left, int top, int width,
                   int height, bool bold);
  void AddLine(int x1, int y1, int x2, int y2);
  void AddItems(QMenu* menu, const std::vector<MenuEntry>& entries);
  void ShowState();  // each item's visibility and check as state_ says

  IMainEvents* handlers_ = nullptr;
  TrayHostRule trayHost_{*this, *this};
  QtControl label1_, lblBreak_, lblMicro_, lblPauzeTijd_;
  QWidget* tray1_ = nullptr;
  QMenu* menu_ = nullptr;
  MainMenuState state_;
  std::vector<std::pair<const MenuEntry*, QAction*>> items_;
  QAction* tips_ = nullptr;
  IFeatureMenuEvents* featureEvents_ = nullptr;
  IBreakOptionsMenuEvents* breakOptionsEvents_ = nullptr;
  IRecordMenuEvents* recordEvents_ = nullptr;
  QAction* pause_ = nullptr;
  QAction* resume_ = nullptr;
  QAction* warn_ = nullptr;
  QAction* fullScreen_ = nullptr;
};

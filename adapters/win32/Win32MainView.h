#pragma once
// The main window on Windows: the countdown labels inside their frame of
// lines (drawn in WM_PAINT), the tray control's window, the one menu; no
// task-bar button while a tray host shows the icon.
#include <functional>
#include <memory>

#include "adapters/win32/Win32ControlWindow.h"
#include "adapters/win32/Win32Controls.h"
#include "adapters/win32/Win32Window.h"
#include "ui/main/FeatureMenu.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainView.h"

class Win32MainView : public Win32Window, public IMainView, public IFeatureMenuView {
 public:
  Win32MainView();

  IWindow& Form() override { return *this; }
  IControl& Label1() override { return label1_; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro_; }
  IControl& lblPauzeTijd() override { return lblPauzeTijd_; }
  void SetHandlers(IMainEvents* handlers) override;

  // Hiding to the tray needs a tray host to show the icon. While there is
  // none (the query says so), the window is never made unreachable: a hide
  // leaves it minimized, with a task-bar button, and a window hidden in a
  // tray that goes away is shown again. TrayHostChanged tells the window
  // that a host came or went.
  void SetTrayHostQuery(std::function<bool()> present);
  void TrayHostChanged(bool present);
  void SetVisible(bool visible) override;

  // IFeatureMenuView: the menu is made again with the items as they stand.
  void SetFeatureEvents(IFeatureMenuEvents* events) override { featureEvents_ = events; }
  void ShowPaused(bool paused) override;
  void SetWarnChecked(bool checked) override;
  void SetFullScreenChecked(bool checked) override;

  // The tray control's own window (client 304, 96; 36 x 36).
  Win32ControlWindow& Tray1Window() { return *tray1_; }

 private:
  native::Handle AddLabel(const std::string& text, int left, int top, int width, int height,
                          bool bold);

  void RebuildMenu();
  void TaskbarHint();

  IMainEvents* handlers_ = nullptr;
  IFeatureMenuEvents* featureEvents_ = nullptr;
  std::function<bool()> trayHost_;
  bool keptOnScreen_ = false;  // a hide was turned into staying minimized
  MainMenuState state_;  // what the menu shows
  Win32Control label1_, lblBreak_, lblMicro_, lblPauzeTijd_;
  std::unique_ptr<Win32ControlWindow> tray1_;
};

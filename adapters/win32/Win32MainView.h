#pragma once
// The main window on Windows: the countdown labels inside their frame of
// lines (drawn in WM_PAINT), the tray control's window, the one menu; no
// task-bar button while a tray host shows the icon.
#include <functional>
#include <memory>

#include "adapters/win32/Win32ControlWindow.h"
#include "adapters/win32/Win32Controls.h"
#include "adapters/win32/Win32Window.h"
#include "ui/main/BreakOptionsMenu.h"
#include "ui/main/FeatureMenu.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainView.h"
#include "ui/main/TrayHostRule.h"

class Win32MainView : public Win32Window,
                      public IMainView,
                      public IFeatureMenuView,
                      public IBreakOptionsMenuView,
                      public IRecordMenuView,
                      public ITrayHostView {
 public:
  Win32MainView();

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
  void ShowWindowNow(bool visible) override { Win32Window::SetVisible(visible); }
  void SetTaskbarEntry(bool entry) override;
  bool WindowUnloaded() const override { return IsUnloaded(); }

  // IFeatureMenuView: the menu is made again with the items as they stand.
  void SetFeatureEvents(IFeatureMenuEvents* events) override { featureEvents_ = events; }
  void ShowPaused(bool paused) override;
  void SetWarnChecked(bool checked) override;
  void SetFullScreenChecked(bool checked) override;
  // IBreakOptionsMenuView: likewise.
  void SetBreakOptionsEvents(IBreakOptionsMenuEvents* events) override {
    breakOptionsEvents_ = events;
  }
  void SetBreakOptionChecked(BreakOption option, bool checked) override;
  // IRecordMenuView: likewise.
  void SetRecordEvents(IRecordMenuEvents* events) override { recordEvents_ = events; }
  void SetKeepRecordChecked(bool checked) override;

  // The tray control's own window (client 304, 96; 36 x 36).
  Win32ControlWindow& Tray1Window() { return *tray1_; }

 private:
  native::Handle AddLabel(const std::string& text, int left, int top, int width, int height,
                          bool bold);

  void RebuildMenu();
  IMainEvents* handlers_ = nullptr;
  IFeatureMenuEvents* featureEvents_ = nullptr;
  IBreakOptionsMenuEvents* breakOptionsEvents_ = nullptr;
  IRecordMenuEvents* recordEvents_ = nullptr;
  TrayHostRule trayHost_{*this, *this};
  MainMenuState state_;  // what the menu shows
  Win32Control label1_, lblBreak_, lblMicro_, lblPauzeTijd_;
  std::unique_ptr<Win32ControlWindow> tray1_;
};

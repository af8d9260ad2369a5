#pragma once
// The start-up window: loads the settings, runs the monitor, hides in the
// tray, and ends the program only after a confirmed Close or when the desktop
// session ends.
#include <cstdint>
#include <functional>
#include <string>

#include "monitor/Monitor.h"
#include "ui/main/MainDialogs.h"
#include "ui/main/MainView.h"

class frmMain : public IMainEvents {
 public:
  frmMain(IToolkit& toolkit, IMainView& view, ITrayIcon& tray, IBreakWindows& breaks,
          IInput& input, IClock& clock, IMainDialogs& dialogs);
  ~frmMain() override;

  // The load step: loadSettings, then the monitor's start step. A failure is
  // reported in a box and returned as its description ("" on success).
  std::string Form_Load(const std::function<void()>& loadSettings);

  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, int unloadReason) override;
  void Form_Unload() override;
  void mnuInstellingen_Click() override;
  void TipsOefeningen_Click() override;
  void mnuAbout_Click() override;
  void mnuTray_Click() override;
  void btnClose_Click() override;
  void chkDisable_Click() override {}
  void Tray1_MouseClick(int32_t& Button);

  Monitor& monitor() { return monitor_; }
  bool m_bClosing = false;
  bool m_bTrayClick = false;

 private:
  // Settings and About: the timer stops while the dialog is open.
  void ShowWithTimerStopped(const std::function<void()>& show, const char* label);

  IToolkit& toolkit_;
  IMainView& view_;
  ITrayIcon& tray_;
  IMainDialogs& dialogs_;
  Monitor monitor_;
};

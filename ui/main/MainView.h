#pragma once
// The main window's controls as its handlers see them, and the events its
// menu forwards.
#include "monitor/MonitorWindow.h"
#include "platform/Controls.h"

class IMainEvents : public IFormEvents {
 public:
  virtual void mnuInstellingen_Click() = 0;
  virtual void TipsOefeningen_Click() = 0;
  virtual void mnuAbout_Click() = 0;
  virtual void mnuTray_Click() = 0;
  virtual void btnClose_Click() = 0;
  virtual void chkDisable_Click() = 0;
};

class IMainView : public IMonitorWindow {
 public:
  virtual IControl& lblPauzeTijd() = 0;  // minimum break, set at every activation
  // Window events and menu commands go to these handlers.
  virtual void SetHandlers(IMainEvents* handlers) = 0;
};

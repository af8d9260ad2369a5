#pragma once
// The windows the main window's menu opens; each call shows a fresh window
// modally and returns once it has closed.

class IMainDialogs {
 public:
  virtual ~IMainDialogs() = default;
  virtual void ShowInstellingen() = 0;  // settings dialog
  virtual void ShowAbout() = 0;         // About box
  virtual void ShowOefeningen() = 0;    // exercise tips window
};

#pragma once
// A tray icon that records its Show calls, the tooltip each one carried, and
// the tooltips set.
#include <string>
#include <vector>

#include "tray/TrayIcon.h"

class FakeTray : public ITrayIcon {
 public:
  void Show(bool up) override {
    shows.push_back(up);
    shownTips.push_back(tip);
    if (up) visible = true;
    else visible = false;
  }
  std::string TrayToolTip() const override { return tip; }
  void SetTrayToolTip(const std::string& t) override { tip = t; tips.push_back(t); }
  bool IsVisible() const override { return visible; }
  bool visible = false;
  std::string tip;
  std::vector<std::string> tips;
  std::vector<bool> shows;
  std::vector<std::string> shownTips;  // the tooltip at each Show
};

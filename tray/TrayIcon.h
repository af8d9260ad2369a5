#pragma once
// What the host window uses of its tray icon control.
#include <string>

class ITrayIcon {
 public:
  virtual ~ITrayIcon() = default;
  // true adds the icon or refreshes a shown one; false removes a shown one.
  virtual void Show(bool UpDateData) = 0;
  virtual std::string TrayToolTip() const = 0;
  virtual void SetTrayToolTip(const std::string& New_TrayToolTip) = 0;
  virtual bool IsVisible() const = 0;
};

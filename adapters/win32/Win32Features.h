#pragma once
// The desktop services of the pause, warning and waiting-break features on
// Windows: a balloon on the tray icon, the foreground window's full-screen
// state, and plain topmost windows over the other monitors.
#include <memory>
#include <vector>

#include "adapters/win32/Win32Window.h"
#include "platform/CoverWindows.h"
#include "platform/FullScreenProbe.h"
#include "platform/Notifier.h"
#include "platform/ControlWindow.h"

class Win32Notifier : public INotifier {
 public:
  // The balloon goes to the icon the tray control added (its window, id 1).
  explicit Win32Notifier(IControlWindow& trayWindow) : trayWindow_(trayWindow) {}
  void Notify(const std::string& text) override;

 private:
  IControlWindow& trayWindow_;
};

class Win32FullScreenProbe : public IFullScreenProbe {
 public:
  bool ActiveWindowIsFullScreen() override;
};

class Win32CoverWindows : public ICoverWindows {
 public:
  ~Win32CoverWindows() override;
  void CoverAllBut(const ScreenRect& keep) override;
  void Uncover() override;

 private:
  struct Cover {
    ScreenRect area;
    std::unique_ptr<Win32Window> window;
  };
  std::vector<Cover> covers_;
};

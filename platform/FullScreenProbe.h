#pragma once
// Whether the user is watching or presenting something full-screen: the
// active window of another program covers its monitor.

class IFullScreenProbe {
 public:
  virtual ~IFullScreenProbe() = default;
  // True while the active window is in the full-screen state. False when
  // there is no active window or the desktop cannot tell.
  virtual bool ActiveWindowIsFullScreen() = 0;
};

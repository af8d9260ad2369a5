#pragma once
// Locks the screen through the desktop's locker: org.freedesktop.ScreenSaver
// or org.gnome.ScreenSaver on the session bus where the desktop offers them,
// else `xdg-screensaver lock`, which knows the other lockers (xscreensaver,
// light-locker, the X server's own). Every step is asynchronous.
#include <QObject>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/ScreenLocker.h"

class DesktopScreenLocker : public QObject, public IScreenLocker {
  Q_OBJECT
 public:
  void Lock(std::function<void(const std::string& why)> failed) override;

 private:
  using Failed = std::function<void(const std::string& why)>;
  // Tries the bus's lockers from the index on, then xdg-screensaver.
  void TryBus(std::size_t index, Failed failed);
  void TryXdgScreensaver(Failed failed);
};

#pragma once
// Notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus) when one runs or can be
// started and answers within a few seconds; otherwise a message of the tray
// icon.
#include <QObject>
#include <functional>

#include "platform/Notifier.h"

class QSystemTrayIcon;

class QtDesktopNotifier : public QObject, public INotifier {
  Q_OBJECT
 public:
  // trayIcon gives the program's tray icon for the fallback (may give null).
  explicit QtDesktopNotifier(std::function<QSystemTrayIcon*()> trayIcon);
  void Notify(const std::string& text) override;

 private:
  void TrayMessage(const QString& text);
  std::function<QSystemTrayIcon*()> trayIcon_;
};

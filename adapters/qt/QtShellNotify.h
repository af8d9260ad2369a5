#pragma once
// The shell's notification area on Qt: each icon a QSystemTrayIcon (a
// StatusNotifierItem where the desktop offers one, the XEmbed tray
// otherwise). Clicks come back to the record's window as the callback
// message with the mouse message numbers of a press and its release.
#include <QObject>
#include <QSystemTrayIcon>
#include <map>
#include <utility>

#include "platform/ShellNotify.h"
#include "tray/NotifyIconData.h"

class QtShellNotify : public QObject, public IShellNotify {
  Q_OBJECT
 public:
  explicit QtShellNotify(QObject* parent = nullptr);
  ~QtShellNotify() override;

  int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) override;

  // The icon added for a window and identifier, or null.
  QSystemTrayIcon* TrayIcon(uint32_t hWnd, uint32_t uID) const;

 private:
  using Key = std::pair<uint32_t, uint32_t>;  // hWnd, uID
  struct Entry {
    QSystemTrayIcon* icon = nullptr;
    bool hasMessage = false;
    uint32_t callbackMessage = 0;
  };
  void Apply(Entry& entry, const NOTIFYICONDATAA& nid);
  void Activated(Key key, QSystemTrayIcon::ActivationReason reason);

  std::map<Key, Entry> icons_;
};

#pragma once
// The shell's notification area on Qt. Each icon is a StatusNotifierItem
// while a StatusNotifierItem host is on the session bus (the Wayland
// desktops, KDE), and a QSystemTrayIcon in an XEmbed tray otherwise; an icon
// moves between the two as hosts come and go. Clicks come back to the
// record's window as the callback message with the mouse message numbers of
// a press and its release.
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/ShellNotify.h"
#include "tray/NotifyIconData.h"

class StatusNotifierItem;
class XEmbedTrayWatch;

class QtShellNotify : public QObject, public IShellNotify {
  Q_OBJECT
 public:
  explicit QtShellNotify(QObject* parent = nullptr);
  ~QtShellNotify() override;

  int32_t Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) override;

  // The XEmbed icon added for a window and identifier, or null (also while
  // the icon is a StatusNotifierItem).
  QSystemTrayIcon* TrayIcon(uint32_t hWnd, uint32_t uID) const;
  // The StatusNotifierItem of an icon, or null.
  StatusNotifierItem* NotifierItem(uint32_t hWnd, uint32_t uID) const;

  // Whether a tray host of either kind shows icons now, and a call whenever
  // that changes.
  bool HostPresent() const { return sniHost_ || xembedHost_; }
  std::function<void(bool present)> onHostChanged;

 private slots:
  void CheckSniHostSlot();

 private:
  using Key = std::pair<uint32_t, uint32_t>;  // hWnd, uID
  struct Entry {
    QSystemTrayIcon* xembed = nullptr;
    StatusNotifierItem* sni = nullptr;
    QIcon icon;
    QString tip;
    bool hasMessage = false;
    uint32_t callbackMessage = 0;
  };
  void Apply(Entry& entry, const NOTIFYICONDATAA& nid);
  void Place(Key key, Entry& entry);  // on the kind of tray there is now
  void Drop(Entry& entry);
  void Push(Entry& entry);
  void Activated(Key key, QSystemTrayIcon::ActivationReason reason);
  void CheckSniHost();
  void CheckXEmbedHost();
  bool XEmbedHostNow() const;
  void HostsChanged(bool wasPresent);

  std::map<Key, Entry> icons_;
  bool sniHost_ = false;
  bool xembedHost_ = false;
  bool xembedPossible_ = false;  // not on Qt's Wayland platform
  std::unique_ptr<XEmbedTrayWatch> xembedWatch_;
  QTimer xembedCheck_;  // only where the tray manager cannot be watched
};

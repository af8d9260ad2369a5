#pragma once
// The shell's notification area on Qt. Each icon is a StatusNotifierItem
// while a StatusNotifierItem host is on the session bus (the Wayland
// desktops, KDE), and a QSystemTrayIcon in an XEmbed tray otherwise; an icon
// moves between the two as hosts come and go. Clicks come back to the
// record's window as the callback message with the mouse message numbers of
// a press and its release. A StatusNotifierItem counts as shown only once the
// watcher lists it: a host may refuse an item.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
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

  // The menu a StatusNotifierItem host shows for an icon: a first item that
  // acts as a left click on the icon (caption with "&" before its access
  // key), then menu's items, which run only while window takes input.
  void SetIconMenu(uint32_t hWnd, uint32_t uID, const QString& firstCaption, QMenu* menu,
                   QWidget* window);

  // Whether a tray host of either kind shows the icons now (a
  // StatusNotifierItem host: once its watcher lists them), and a call
  // whenever that changes.
  bool HostPresent() const;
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
  void Report();  // tells onHostChanged when HostPresent changed

  struct IconMenu {
    QString firstCaption;
    QPointer<QMenu> menu;
    QPointer<QWidget> window;
  };
  std::map<Key, Entry> icons_;
  std::map<Key, IconMenu> menus_;
  bool reported_ = false;  // HostPresent as onHostChanged last told it
  bool sniHost_ = false;
  bool xembedHost_ = false;
  bool xembedPossible_ = false;  // not on Qt's Wayland platform
  std::unique_ptr<XEmbedTrayWatch> xembedWatch_;
  QTimer xembedCheck_;  // only where the tray manager cannot be watched
};

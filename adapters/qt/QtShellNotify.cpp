#include "adapters/qt/QtShellNotify.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QMenu>
#include <QWidget>
#include <QGuiApplication>
#include <QPixmap>
#include <vector>

#include "adapters/qt/DBusMenu.h"
#include "adapters/qt/QtHandles.h"
#include "adapters/qt/StatusNotifierItem.h"
#include "adapters/x11/XEmbedTrayWatch.h"
#include "platform/ControlWindow.h"

namespace {

const QString kTitle = QStringLiteral("RSI Tempolino");
// The program icon's name in the icon theme (installed under hicolor).
const QString kIconName = QStringLiteral("rsitempolino");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
// How often an XEmbed tray is looked for where its coming and going cannot be
// watched (an X server without XFixes).
constexpr int kXEmbedCheckMs = 2000;

// The tooltip without the blank padding the record carries for the Windows
// shell. The ANSI code page is UTF-8.
QString TipText(const NOTIFYICONDATAA& nid) {
  QString tip = QString::fromUtf8(nid.Tip());
  qsizetype begin = 0, end = tip.size();
  while (begin < end && tip[begin] == u' ') ++begin;
  while (end > begin && tip[end - 1] == u' ') --end;
  return tip.mid(begin, end - begin);
}

// A record without an icon still takes a place in the tray: an empty one.
const QIcon& BlankIcon() {
  static const QIcon blank = [] {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
  }();
  return blank;
}

// What a Windows shell sends for each kind of click: the press, then the release.
std::vector<uint32_t> MouseMessages(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::Context: return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::MiddleClick: return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    case QSystemTrayIcon::DoubleClick: return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    default: return {};
  }
}

}  // namespace

QtShellNotify::QtShellNotify(QObject* parent) : QObject(parent) {
  // Qt's Wayland platform has no XEmbed tray.
  xembedPossible_ = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    // A StatusNotifierItem host: the watcher's coming and going, and the
    // hosts it reports.
    auto* watch = new QDBusServiceWatcher(
        kWatcher, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(watch, &QDBusServiceWatcher::serviceRegistered, this, [this] { CheckSniHost(); });
    connect(watch, &QDBusServiceWatcher::serviceUnregistered, this, [this] { CheckSniHost(); });
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
      bus.connect(kWatcher, "/StatusNotifierWatcher", kWatcher, signal, this,
                  SLOT(CheckSniHostSlot()));
  }
  sniHost_ = StatusNotifierItem::HostPresent();
  if (xembedPossible_) {
    xembedWatch_ = std::make_unique<XEmbedTrayWatch>();
    if (xembedWatch_->Watching()) {
      xembedWatch_->onChanged = [this](bool) { CheckXEmbedHost(); };
    } else {
      xembedWatch_.reset();
      xembedCheck_.setTimerType(Qt::VeryCoarseTimer);
      connect(&xembedCheck_, &QTimer::timeout, this, [this] { CheckXEmbedHost(); });
      xembedCheck_.start(kXEmbedCheckMs);
    }
    xembedHost_ = XEmbedHostNow();
  }
  reported_ = HostPresent();
}

QtShellNotify::~QtShellNotify() {
  for (auto& [key, entry] : icons_) {
    delete entry.xembed;
    delete entry.sni;
  }
}

QSystemTrayIcon* QtShellNotify::TrayIcon(uint32_t hWnd, uint32_t uID) const {
  const auto it = icons_.find({hWnd, uID});
  return it == icons_.end() ? nullptr : it->second.xembed;
}

StatusNotifierItem* QtShellNotify::NotifierItem(uint32_t hWnd, uint32_t uID) const {
  const auto it = icons_.find({hWnd, uID});
  return it == icons_.end() ? nullptr : it->second.sni;
}

void QtShellNotify::SetIconMenu(uint32_t hWnd, uint32_t uID, const QString& firstCaption,
                                QMenu* menu, QWidget* window) {
  menus_[{hWnd, uID}] = IconMenu{firstCaption, menu, window};
}

bool QtShellNotify::HostPresent() const {
  if (xembedHost_) return true;
  if (!sniHost_) return false;
  bool any = false;
  for (const auto& [key, entry] : icons_) {
    if (!entry.sni) continue;
    if (entry.sni->Listed()) return true;
    any = true;
  }
  return !any;  // no icon yet: the host would show one
}

void QtShellNotify::Report() {
  const bool present = HostPresent();
  if (present == reported_) return;
  reported_ = present;
  if (onHostChanged) onHostChanged(present);
}

int32_t QtShellNotify::Shell_NotifyIconA(uint32_t dwMessage, const NotifyIconBytes& lpData) {
  const NOTIFYICONDATAA nid = NOTIFYICONDATAA::FromBytes(lpData);
  if (nid.cbSize != NOTIFYICONDATAA_SIZE) return 0;
  const Key key{nid.hWnd, nid.uID};
  const auto it = icons_.find(key);
  switch (dwMessage) {
    case NIM_ADD: {
      if (it != icons_.end()) return 0;
      Entry& entry = icons_[key];
      entry.icon = BlankIcon();
      Apply(entry, nid);
      Place(key, entry);
      Report();
      return 1;
    }
    case NIM_MODIFY:
      if (it == icons_.end()) return 0;
      Apply(it->second, nid);
      Push(it->second);
      return 1;
    case NIM_DELETE: {
      if (it == icons_.end()) return 0;
      Entry entry = it->second;
      icons_.erase(it);
      Drop(entry);
      Report();
      return 1;
    }
    default:
      return 0;
  }
}

void QtShellNotify::Apply(Entry& entry, const NOTIFYICONDATAA& nid) {
  if (nid.uFlags & NIF_MESSAGE) {
    entry.hasMessage = true;
    entry.callbackMessage = nid.uCallbackMessage;
  }
  if (nid.uFlags & NIF_ICON) {
    QIcon icon = IconFromHandle(nid.hIcon);
    if (icon.isNull()) icon = BlankIcon();
    entry.icon = icon;
  }
  if (nid.uFlags & NIF_TIP) entry.tip = TipText(nid);
}

// Hands the entry's icon and tooltip to whichever tray shows it.
void QtShellNotify::Push(Entry& entry) {
  if (entry.xembed) {
    if (entry.icon.cacheKey() != entry.xembed->icon().cacheKey()) entry.xembed->setIcon(entry.icon);
    if (entry.tip != entry.xembed->toolTip()) entry.xembed->setToolTip(entry.tip);
  }
  if (entry.sni) {
    entry.sni->SetIcon(entry.icon);
    entry.sni->SetToolTip(entry.tip);
  }
}

void QtShellNotify::Place(Key key, Entry& entry) {
  if (sniHost_ && !entry.sni) {
    Drop(entry);
    entry.sni = new StatusNotifierItem(kTitle, kIconName);
    entry.sni->onClick = [this, key](StatusNotifierItem::Click click) {
      Activated(key, click == StatusNotifierItem::Click::Left ? QSystemTrayIcon::Trigger
                                                               : QSystemTrayIcon::Context);
    };
    entry.sni->onListedChanged = [this](bool) { Report(); };
    if (const auto menu = menus_.find(key); menu != menus_.end() && menu->second.menu)
      entry.sni->SetMenu(new DBusMenu(
          menu->second.firstCaption, [this, key] { Activated(key, QSystemTrayIcon::Trigger); },
          menu->second.menu, menu->second.window));
  } else if (!sniHost_ && xembedPossible_ && !entry.xembed) {
    Drop(entry);
    entry.xembed = new QSystemTrayIcon(entry.icon);
    // No context menu: a right click must come as a Context activation.
    connect(entry.xembed, &QSystemTrayIcon::activated, this,
            [this, key](QSystemTrayIcon::ActivationReason r) { Activated(key, r); });
    entry.xembed->setToolTip(entry.tip);
    entry.xembed->show();
  }
  Push(entry);
}

void QtShellNotify::Drop(Entry& entry) {
  // Either may be what is being clicked right now: deleted later.
  if (entry.xembed) {
    entry.xembed->hide();
    entry.xembed->deleteLater();
    entry.xembed = nullptr;
  }
  if (entry.sni) {
    entry.sni->deleteLater();
    entry.sni = nullptr;
  }
}

void QtShellNotify::Activated(Key key, QSystemTrayIcon::ActivationReason reason) {
  for (uint32_t mouseMessage : MouseMessages(reason)) {
    // Looked up afresh: the window's handler may have removed the icon.
    const auto it = icons_.find(key);
    if (it == icons_.end() || !it->second.hasMessage) return;
    SendWindowMessage(key.first, it->second.callbackMessage, key.second, mouseMessage);
  }
}

void QtShellNotify::CheckSniHostSlot() { CheckSniHost(); }

void QtShellNotify::CheckSniHost() {
  const bool present = StatusNotifierItem::HostPresent();
  if (present == sniHost_) return;
  sniHost_ = present;
  if (xembedPossible_) xembedHost_ = XEmbedHostNow();
  for (auto& [key, entry] : icons_) Place(key, entry);
  Report();
}

bool QtShellNotify::XEmbedHostNow() const {
  if (sniHost_) return false;  // the icon is a StatusNotifierItem then
  // Qt's answer is the tray window its own tray icons dock into.
  return xembedWatch_ ? xembedWatch_->Present() : QSystemTrayIcon::isSystemTrayAvailable();
}

void QtShellNotify::CheckXEmbedHost() {
  const bool present = XEmbedHostNow();
  if (present == xembedHost_) return;
  xembedHost_ = present;
  Report();
}

#include "adapters/qt/QtShellNotify.h"

#include <QPixmap>
#include <vector>

#include "adapters/qt/QtHandles.h"
#include "platform/ControlWindow.h"

namespace {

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

QtShellNotify::QtShellNotify(QObject* parent) : QObject(parent) {}

QtShellNotify::~QtShellNotify() {
  for (auto& [key, entry] : icons_) delete entry.icon;
}

QSystemTrayIcon* QtShellNotify::TrayIcon(uint32_t hWnd, uint32_t uID) const {
  const auto it = icons_.find({hWnd, uID});
  return it == icons_.end() ? nullptr : it->second.icon;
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
      entry.icon = new QSystemTrayIcon(BlankIcon());
      // No context menu: a right click must come as a Context activation.
      connect(entry.icon, &QSystemTrayIcon::activated, this,
              [this, key](QSystemTrayIcon::ActivationReason r) { Activated(key, r); });
      Apply(entry, nid);
      entry.icon->show();
      return 1;
    }
    case NIM_MODIFY:
      if (it == icons_.end()) return 0;
      Apply(it->second, nid);
      return 1;
    case NIM_DELETE: {
      if (it == icons_.end()) return 0;
      QSystemTrayIcon* icon = it->second.icon;
      icons_.erase(it);
      icon->hide();
      // Its click may be what is being handled right now.
      icon->deleteLater();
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
    if (icon.cacheKey() != entry.icon->icon().cacheKey()) entry.icon->setIcon(icon);
  }
  if (nid.uFlags & NIF_TIP) {
    const QString tip = TipText(nid);
    if (tip != entry.icon->toolTip()) entry.icon->setToolTip(tip);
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

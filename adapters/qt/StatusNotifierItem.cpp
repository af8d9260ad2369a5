/*
 * Puts a tray icon on the session bus and follows whether the tray's watcher lists it. The adaptor
 * holds no state of its own: its getters read the item's fields when a host asks, and its slots
 * turn host calls into onClick. Registration is a chain of asynchronous steps: Register sends the
 * call, its answer leads to CheckListed, which reads the watcher's list and hands the result to
 * Seen, and SetListed tells the program of a change. The number in registration_ ties each answer
 * to the registration it belongs to, so late ones are ignored.
 */
#include "adapters/qt/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>

#include "adapters/qt/DBusMenu.h"

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
// A watcher that does not answer must not hold the user-interface thread.
constexpr int kCallTimeoutMs = 500;
// How long a watcher that dropped the item has to list it again.
constexpr int kRelistGraceMs = 3000;
// How often the item is registered again after drops, per watcher.
constexpr int kMaxRelists = 3;

// The static initialiser runs the registrations once, however many items are made. Qt must know
// these types before it can marshal them, so the constructor calls this before it exports the
// object.
void RegisterTypes() {
  static const bool done = [] {
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
    return true;
  }();
  (void)done;
}

// Renders the icon at four sizes so that a host can choose the nearest. A null icon gives an empty
// list. The size sent is read from the image, since QIcon may return a smaller pixmap than the one
// asked for.
SniPixmaps PixmapsOf(const QIcon& icon) {
  SniPixmaps out;
  if (icon.isNull()) return out;
  for (int size : {16, 22, 32, 48}) {
    // The pixel loop reads each scan line as QRgb values, which needs this 32-bit format with
    // colours not premultiplied by alpha.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    SniPixmap p;
    p.width = image.width();
    p.height = image.height();
    p.argb.reserve(p.width * p.height * 4);
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = line[x];
        // Appending channel by channel fixes the byte order whatever the machine's own: a pixel
        // 0x80FF0000 becomes the bytes 80 FF 00 00. A 16 x 16 image gives 1024 bytes.
        p.argb.append(static_cast<char>(qAlpha(px)));
        p.argb.append(static_cast<char>(qRed(px)));
        p.argb.append(static_cast<char>(qGreen(px)));
        p.argb.append(static_cast<char>(qBlue(px)));
      }
    }
    out.append(p);
  }
  return out;
}

}  // namespace

// The order of the fields is the wire format, (iiay) in D-Bus terms, and must stay the same as in
// the reading operator.
QDBusArgument& operator<<(QDBusArgument& arg, const SniPixmap& p) {
  arg.beginStructure();
  arg << p.width << p.height << p.argb;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, SniPixmap& p) {
  arg.beginStructure();
  arg >> p.width >> p.height >> p.argb;
  arg.endStructure();
  return arg;
}

// The pixmap list is nested through the SniPixmap operator, so the signature is (sa(iiay)ss).
QDBusArgument& operator<<(QDBusArgument& arg, const SniToolTip& t) {
  arg.beginStructure();
  arg << t.iconName << t.iconPixmap << t.title << t.text;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, SniToolTip& t) {
  arg.beginStructure();
  arg >> t.iconName >> t.iconPixmap >> t.title >> t.text;
  arg.endStructure();
  return arg;
}

SniAdaptor::SniAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item) {}

QString SniAdaptor::Id() const { return QCoreApplication::applicationName(); }
QString SniAdaptor::Title() const { return item_->title_; }
QString SniAdaptor::IconName() const { return item_->iconName_; }
SniPixmaps SniAdaptor::IconPixmap() const { return item_->pixmaps_; }

SniToolTip SniAdaptor::ToolTip() const {
  // The tooltip's text is the whole tip; its title carries it too, since
  // some hosts show only the title.
  return SniToolTip{item_->iconName_, item_->pixmaps_, item_->tip_, {}};
}

QDBusObjectPath SniAdaptor::Menu() const {
  return QDBusObjectPath(item_->menu_ ? item_->menu_->Path() : QStringLiteral("/NO_DBUSMENU"));
}

void SniAdaptor::Activate(int, int) {
  if (item_->onClick) item_->onClick(StatusNotifierItem::Click::Left);
}
void SniAdaptor::SecondaryActivate(int, int) {
  if (item_->onClick) item_->onClick(StatusNotifierItem::Click::Right);
}
void SniAdaptor::ContextMenu(int, int) {
  if (item_->onClick) item_->onClick(StatusNotifierItem::Click::Right);
}
// Does nothing, but the slot has to exist: without it a host's Scroll call would be answered with
// an unknown-method error.
void SniAdaptor::Scroll(int, const QString&) {}

StatusNotifierItem::StatusNotifierItem(const QString& title, const QString& iconName,
                                       QObject* parent)
    : QObject(parent), title_(title), iconName_(iconName) {
  RegisterTypes();
  adaptor_ = new SniAdaptor(this);
  static int count = 0;
  // The counter keeps names apart when one process has several items: process 4711 gets names
  // ending in -4711-1, then -4711-2.
  service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(++count);
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
  bus.registerService(service_);
  // A watcher that starts (or starts again) later gets the item too; one
  // that goes lists nothing.
  watcher_ = new QDBusServiceWatcher(
      kWatcher, bus,
      QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
      this);
  connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
    // A new watcher starts with the full number of relists, whatever the previous one used up.
    relists_ = 0;
    Register();
  });
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
    // Raising the number makes answers still under way from the vanished watcher stale, so none of
    // them can mark the item as listed again.
    ++registration_;
    accepted_ = false;
    relist_.stop();
    SetListed(false);
  });
  relist_.setSingleShot(true);
  // When the grace time ends, the last state Seen recorded is the one that counts.
  connect(&relist_, &QTimer::timeout, this, [this] { SetListed(seenListed_); });
  // The watcher says when it lists an item or drops one.
  for (const char* signal : {"StatusNotifierItemRegistered", "StatusNotifierItemUnregistered"})
    bus.connect(kWatcher, kWatcherPath, kWatcher, signal, this, SLOT(CheckListedSlot()));
  // Registered once the menu, if any, is in place.
  QMetaObject::invokeMethod(this, [this] { Register(); }, Qt::QueuedConnection);
}

StatusNotifierItem::~StatusNotifierItem() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(service_);
  bus.unregisterObject(kItemPath);
}

// The item owns the menu from here on, and deletes it at once when the export fails, so the caller
// must not use the pointer afterwards without knowing that it was exported. In that case menu_ is
// left as it was.
void StatusNotifierItem::SetMenu(DBusMenu* menu) {
  menu->setParent(this);
  if (!menu->Export(kMenuPath)) {
    delete menu;
    return;
  }
  menu_ = menu;
}

void StatusNotifierItem::Register() {
  QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                     "RegisterStatusNotifierItem");
  call << service_;
  const int registration = ++registration_;
  accepted_ = false;
  auto* answer = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, registration](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            // If Register ran twice, as numbers 4 and 5, the answer to 4 is dropped here and only
            // the answer to 5 sets accepted_.
            if (registration != registration_) return;
            accepted_ = !w->isError();
            CheckListed();
          });
}

void StatusNotifierItem::CheckListedSlot() { CheckListed(); }

// Runs after a registration is answered and on each list signal of the watcher. It takes the
// current number without raising it, so several checks within one registration all count.
void StatusNotifierItem::CheckListed() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), "Get");
  get << kWatcher << QStringLiteral("RegisteredStatusNotifierItems");
  const int registration = registration_;
  auto* answer = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(get, kCallTimeoutMs), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, registration](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (registration != registration_) return;
            const QDBusMessage reply = w->reply();
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
              // The list could not be read, so the outcome of the registration call stands in for
              // it.
              Seen(accepted_);
              return;
            }
            const QStringList entries =
                reply.arguments().front().value<QDBusVariant>().variant().toStringList();
            bool listed = false;
            for (const QString& entry : entries) listed = listed || Names(entry);
            Seen(listed);
          });
}

// Only the part before the first slash is compared: ":1.42/StatusNotifierItem" is tested as
// ":1.42", the form of a connection's unique name.
bool StatusNotifierItem::Names(const QString& entry) const {
  // Watchers list a service, a service and path, or the connection's unique
  // name and path.
  const QString service = entry.section(u'/', 0, 0);
  return service == service_ || service == QDBusConnection::sessionBus().baseService();
}

void StatusNotifierItem::Seen(bool listed) {
  seenListed_ = listed;
  // During the grace time a negative answer is only recorded and listed_ stays true; a positive
  // one ends the wait early.
  if (relist_.isActive()) {
    if (listed) {
      relist_.stop();
      SetListed(true);
    }
    return;
  }
  // Applies only to an item that was listed; one refused from the start is reported directly.
  // After three relists under the same watcher, the fourth drop goes straight to SetListed(false).
  if (!listed && listed_ && relists_ < kMaxRelists) {
    // Dropped by a watcher that is still there (a host can lose an item it
    // showed): registered again, and counted as gone only if the watcher
    // does not list it again within the grace time.
    ++relists_;
    relist_.start(kRelistGraceMs);
    Register();
    return;
  }
  SetListed(listed);
}

void StatusNotifierItem::SetListed(bool listed) {
  if (listed == listed_) return;
  // Set before the callback, so Listed() already gives the new value inside it.
  listed_ = listed;
  if (onListedChanged) onListedChanged(listed);
}

void StatusNotifierItem::SetIcon(const QIcon& icon) {
  if (icon.cacheKey() == icon_.cacheKey()) return;
  icon_ = icon;
  // The pixels are replaced before the signal goes out, because hosts answer NewIcon by reading
  // the icon properties again. The cacheKey test above spares rendering the same icon twice.
  pixmaps_ = PixmapsOf(icon);
  emit adaptor_->NewIcon();
}

void StatusNotifierItem::SetToolTip(const QString& text) {
  if (text == tip_) return;
  tip_ = text;
  emit adaptor_->NewToolTip();
}

// Unlike registration, this waits for its answers on the calling thread, with the Get call limited
// to 500 ms. No bus, no watcher, an error or an empty reply all count as no host.
bool StatusNotifierItem::HostPresent() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  if (!bus.interface()->isServiceRegistered(kWatcher).value()) return false;
  QDBusMessage get = QDBusMessage::createMethodCall(
      kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), "Get");
  get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return reply.arguments().front().value<QDBusVariant>().variant().toBool();
}

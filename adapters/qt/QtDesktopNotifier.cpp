/*
 * Sends a text as a desktop notification over D-Bus, and falls back to a tray message when no
 * service is available or the call comes back with an error. Notify checks the bus at each call,
 * so a service that appears later is used from then on. The program icon travels inside the
 * message as raw pixels, for which ImageData has its own D-Bus encoding; the constructor registers
 * that type before Notify can send it.
 */
#include "adapters/qt/QtDesktopNotifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QSystemTrayIcon>

#include "adapters/qt/ProgramIcon.h"

namespace {

const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kAppName = "RSI Tempolino";
constexpr int kIconSize = 48;

// The "image-data" hint: width, height, row stride, alpha, bits per sample,
// channels, and the RGBA bytes.
struct ImageData {
  int width = 0, height = 0, rowStride = 0;
  bool hasAlpha = true;
  int bitsPerSample = 8, channels = 4;
  QByteArray data;
};

// The order and types of these fields are the wire format, and the reading operator must take them
// in the same order.
QDBusArgument& operator<<(QDBusArgument& arg, const ImageData& image) {
  arg.beginStructure();
  arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
      << image.channels << image.data;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ImageData& image) {
  arg.beginStructure();
  arg >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
      image.bitsPerSample >> image.channels >> image.data;
  arg.endStructure();
  return arg;
}

ImageData ProgramIconImage() {
  const QImage image = ProgramIcon().pixmap(kIconSize, kIconSize).toImage().convertToFormat(
      QImage::Format_RGBA8888);
  ImageData out;
  // The sizes come from the image itself, not from kIconSize, so they match the bytes sent. A 48 x
  // 48 image has a stride of 192 and 9216 bytes of data.
  out.width = image.width();
  out.height = image.height();
  out.rowStride = static_cast<int>(image.bytesPerLine());
  // This constructor copies the bytes, which would otherwise vanish with the local image.
  out.data = QByteArray(reinterpret_cast<const char*>(image.constBits()),
                        static_cast<int>(image.sizeInBytes()));
  return out;
}

}  // namespace

Q_DECLARE_METATYPE(ImageData)

QtDesktopNotifier::QtDesktopNotifier(std::function<QSystemTrayIcon*()> trayIcon)
    : trayIcon_(std::move(trayIcon)) {
  qDBusRegisterMetaType<ImageData>();
}

bool QtDesktopNotifier::ServiceAvailable() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  QDBusConnectionInterface* names = bus.interface();
  if (names->isServiceRegistered(kService)) return true;
  // A server the bus starts on demand counts as well.
  const QDBusReply<QStringList> activatable = names->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

void QtDesktopNotifier::Notify(const std::string& text) {
  const QString summary = QString::fromStdString(text);
  if (!ServiceAvailable()) {
    TrayMessage(summary);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  QVariantMap hints;
  hints.insert("image-data", QVariant::fromValue(ProgramIconImage()));
  // The type matters as well as the value: the service expects a byte here, not an int.
  hints.insert("urgency", QVariant::fromValue(uchar{1}));
  // The text is the summary and the body stays empty. The 0 means that no earlier notification is
  // replaced, and -1 leaves the display time to the server.
  call << QString(kAppName) << uint{0} << QString("rsitempolino") << summary << QString()
       << QStringList() << hints << int{-1};
  // Asynchronous: a slow server never holds up the once-a-second tick.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, summary](QDBusPendingCallWatcher* w) {
    if (w->isError()) TrayMessage(summary);  // the server refused: say it another way
    w->deleteLater();
  });
}

void QtDesktopNotifier::TrayMessage(const QString& text) {
  QSystemTrayIcon* icon = trayIcon_ ? trayIcon_() : nullptr;
  if (!icon || !icon->isVisible()) return;  // nowhere to say it
  icon->showMessage(kAppName, text, ProgramIcon(), 10000);
}

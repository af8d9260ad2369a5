#include "adapters/qt/QtDesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QSystemTrayIcon>

#include "adapters/qt/DesktopEntry.h"
#include "adapters/qt/ProgramIcon.h"

namespace {

const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kAppName = "RSI Tempolino";  // the desktop entry's Name
const char* const kAppIcon = "rsitempolino";   // and its Icon
// How long a notification server may take to answer.
constexpr int kAnswerTimeoutMs = 4000;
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

void QtDesktopNotifier::Notify(const std::string& text) {
  const QString summary = QString::fromStdString(text);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    TrayMessage(summary);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  QVariantMap hints;
  hints.insert("image-data", QVariant::fromValue(ProgramIconImage()));
  hints.insert("urgency", QVariant::fromValue(uchar{1}));
  // Who sends it: GNOME Shell ties a notification to its program by these
  // and refuses one it cannot tie to any.
  hints.insert("sender-pid", QVariant::fromValue(qint64{QCoreApplication::applicationPid()}));
  hints.insert("desktop-entry", QString::fromUtf8(kDesktopEntryName));
  call << QString(kAppName) << uint{0} << QString(kAppIcon) << summary << QString()
       << QStringList() << hints << int{-1};
  // Asynchronous, so that a slow server never holds up the once-a-second
  // tick; a server that is not there (and cannot be started), refuses, or
  // gives no answer in time gets the tray's message instead.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, summary](QDBusPendingCallWatcher* w) {
    if (w->isError()) TrayMessage(summary);
    w->deleteLater();
  });
}

void QtDesktopNotifier::TrayMessage(const QString& text) {
  QSystemTrayIcon* icon = trayIcon_ ? trayIcon_() : nullptr;
  if (!icon || !icon->isVisible()) return;  // nowhere to say it
  icon->showMessage(kAppName, text, ProgramIcon(), 10000);
}

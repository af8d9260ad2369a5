/*
 * Asks one locker after another to lock the screen until one accepts. Lock starts TryBus at the
 * first entry of kBusLockers; an error answer moves on to the next index, and past the end, or
 * without a session bus, TryXdgScreensaver runs the command instead. The failed callback travels
 * along this chain and is called only when the last step fails too. Each step continues from a
 * signal, so the object has to live until the chain has ended.
 */
#include "adapters/qt/DesktopScreenLocker.h"
#include "text/Translate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <memory>

namespace {

struct BusLocker {
  const char* service;
  const char* path;
  const char* interface;
};

// The lockers a desktop offers on the session bus, in the order asked.
const BusLocker kBusLockers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
};

constexpr int kBusTimeoutMs = 5000;

}  // namespace

void DesktopScreenLocker::Lock(Failed failed) { TryBus(0, std::move(failed)); }

void DesktopScreenLocker::TryBus(std::size_t index, Failed failed) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || index >= std::size(kBusLockers)) {
    TryXdgScreensaver(std::move(failed));
    return;
  }
  const BusLocker& locker = kBusLockers[index];
  QDBusMessage call =
      QDBusMessage::createMethodCall(locker.service, locker.path, locker.interface, "Lock");
  // Nobody owning the name answers at once with an error: no program is
  // started for it.
  call.setAutoStartService(false);
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kBusTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, index, failed = std::move(failed)](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (!w->isError()) return;  // locked
            // A missing service, a refusal and a timeout all count alike. With two entries, an
            // error at index 1 leads to index 2, which TryBus hands on to xdg-screensaver.
            TryBus(index + 1, failed);
          });
}

void DesktopScreenLocker::TryXdgScreensaver(Failed failed) {
  auto* process = new QProcess(this);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // No finished signal comes for a process that did not start, so that case is reported here.
  // Other errors are left to finished, so that one failure is not reported twice.
  connect(process, &QProcess::errorOccurred, this, [process, failed](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;  // a crash also ends in finished
    process->deleteLater();
    if (failed) failed(tx("the desktop offers no screen locker, and xdg-screensaver is not installed"));
  });
  connect(process, &QProcess::finished, this,
          [process, failed](int status, QProcess::ExitStatus how) {
            process->deleteLater();
            if (how == QProcess::NormalExit && status == 0) return;  // locked
            if (failed) failed(tx("no screen locker answered (xdg-screensaver lock failed)"));
          });
  process->start("xdg-screensaver", {"lock"});
}

/*
 * Answers from a stored flag whether a full-screen program is active. Ask sends IsInhibited, and
 * its reply sets inhibited_; it runs at construction, at each question, at the two inhibitor
 * signals and when the session manager gets a new owner. ConnectGnomeInhibitProbe makes the probe
 * only where that service is registered and hands over the X11 probe, which is asked when the flag
 * is false.
 */
#include "adapters/qt/GnomeInhibitProbe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>

namespace {

const char kService[] = "org.gnome.SessionManager";
const char kPath[] = "/org/gnome/SessionManager";
const char kInterface[] = "org.gnome.SessionManager";
// GsmInhibitorFlag: inhibits the session being marked as idle.
constexpr unsigned kInhibitIdle = 8;
constexpr int kAnswerMs = 2000;

class GnomeInhibitProbe : public QObject, public IFullScreenProbe {
 public:
  GnomeInhibitProbe(QDBusConnection bus, std::unique_ptr<IFullScreenProbe> x11)
      : bus_(bus), x11_(std::move(x11)), watcher_(kService, bus_) {
    for (const char* signal : {"InhibitorAdded", "InhibitorRemoved"})
      bus_.connect(kService, kPath, kInterface, signal, this, SLOT(Ask()));
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     [this](const QString&, const QString&, const QString& owner) {
                       // The old owner's inhibitors are gone with it, so its answer is dropped
                       // before a new owner is asked.
                       inhibited_ = false;
                       if (!owner.isEmpty()) Ask();
                     });
    Ask();
  }

  bool ActiveWindowIsFullScreen() override {
    // The reply arrives later through the event loop, so this question is still answered from an
    // earlier reply; the new one serves the questions after it.
    Ask();
    return inhibited_ || (x11_ && x11_->ActiveWindowIsFullScreen());
  }

 private:
  Q_OBJECT
 private slots:
  void Ask() {
    if (pending_) return;  // the answer on its way will do
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "IsInhibited");
    call << kInhibitIdle;
    pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerMs), this);
    QObject::connect(pending_, &QDBusPendingCallWatcher::finished, this,
                     [this](QDBusPendingCallWatcher* done) {
                       QDBusPendingReply<bool> reply = *done;
                       // A session manager that fails to answer inhibits nothing.
                       inhibited_ = !reply.isError() && reply.value();
                       done->deleteLater();
                       // Lets the next Ask send a call again; until here further ones are dropped.
                       pending_ = nullptr;
                     });
  }

 private:
  QDBusConnection bus_;
  std::unique_ptr<IFullScreenProbe> x11_;
  QDBusServiceWatcher watcher_;
  QDBusPendingCallWatcher* pending_ = nullptr;
  bool inhibited_ = false;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> ConnectGnomeInhibitProbe(std::unique_ptr<IFullScreenProbe> x11) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // This check is made once and waits for the bus, unlike the probe's later questions.
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
    return nullptr;
  return std::make_unique<GnomeInhibitProbe>(bus, std::move(x11));
}

#include "GnomeInhibitProbe.moc"

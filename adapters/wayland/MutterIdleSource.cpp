#include "adapters/wayland/MutterIdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <optional>

namespace {

const char kService[] = "org.gnome.Mutter.IdleMonitor";
const char kPath[] = "/org/gnome/Mutter/IdleMonitor/Core";
const char kInterface[] = "org.gnome.Mutter.IdleMonitor";

// A reply comes in well under a millisecond; a monitor that hangs must not
// hold the one user-interface thread for long.
constexpr int kCallTimeoutMs = 500;

std::optional<QVariant> Call(const char* method, const QVariantList& args = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(args);
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return {};
  return reply.arguments().front();
}

std::optional<uint64_t> IdleTimeMs() {
  const std::optional<QVariant> value = Call("GetIdletime");
  bool ok = false;
  const qulonglong ms = value ? value->toULongLong(&ok) : 0;
  if (!ok) return {};
  return ms;
}

// A watch's id; 0 (never a watch) when the call failed.
uint32_t AddWatch(const char* method, const QVariantList& args = {}) {
  const std::optional<QVariant> value = Call(method, args);
  bool ok = false;
  const uint32_t id = value ? value->toUInt(&ok) : 0;
  return ok ? id : 0;
}

}  // namespace

class MutterIdleSource::Watches : public QObject {
  Q_OBJECT

 public:
  Watches() : service_(kService, QDBusConnection::sessionBus(),
                       QDBusServiceWatcher::WatchForOwnerChange) {
    subscribed_ = QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                                        "WatchFired", this, SLOT(Fired(uint)));
    connect(&service_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
              // Watches live as long as the monitor that holds them.
              idleWatch_ = activeWatch_ = 0;
              if (owner.isEmpty() || !Arm()) lost_ = true;
            });
  }

  ~Watches() override {
    for (uint32_t id : {idleWatch_, activeWatch_}) {
      if (!id) continue;
      QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "RemoveWatch");
      call.setArguments({QVariant::fromValue(id)});
      QDBusConnection::sessionBus().send(call);
    }
  }

  // Starts from the monitor's idle time and sets the idle watch; false when
  // the monitor does not answer.
  bool Arm() {
    if (!subscribed_) return false;  // the watches' signals would never come
    const std::optional<uint64_t> idle = IdleTimeMs();
    if (!idle) return false;
    idleWatch_ = AddWatch("AddIdleWatch", {QVariant::fromValue(qulonglong{kIdleTimeoutMs})});
    if (!idleWatch_) return false;
    state_ = IdleState();
    lost_ = false;
    if (*idle >= kIdleTimeoutMs) WentIdle(*idle);
    return true;
  }

  bool TakeActiveSincePoll() {
    // Without the monitor, breaks still come by the clock.
    if (lost_) return true;
    return state_.TakeActiveSincePoll();
  }

 private slots:
  void Fired(uint id) {
    if (id == 0) return;
    if (id == activeWatch_) {
      activeWatch_ = 0;  // a user-active watch fires once
      state_.Resumed();
    } else if (id == idleWatch_) {
      WentIdle(kIdleTimeoutMs);
    }
  }

 private:
  // The user has been idle for idleMs: wait for the next input.
  void WentIdle(uint64_t idleMs) {
    state_.Idled();
    if (activeWatch_) return;
    activeWatch_ = AddWatch("AddUserActiveWatch");
    if (!activeWatch_) {
      // No answer this time: counted as active (breaks by the clock) until
      // the idle watch fires again, after the next input and idle second.
      state_.Resumed();
      return;
    }
    // Input that came between the idle signal and the new watch fires
    // nothing; the idle time tells it: without input it has only grown.
    const std::optional<uint64_t> idle = IdleTimeMs();
    if (idle && *idle < idleMs) state_.Resumed();
  }

  QDBusServiceWatcher service_;
  IdleState state_;
  uint32_t idleWatch_ = 0;
  uint32_t activeWatch_ = 0;
  bool lost_ = false;
  bool subscribed_ = false;
};

std::unique_ptr<MutterIdleSource> MutterIdleSource::Connect() {
  if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
  auto watches = std::make_unique<Watches>();
  if (!watches->Arm()) return nullptr;
  return std::unique_ptr<MutterIdleSource>(new MutterIdleSource(std::move(watches)));
}

MutterIdleSource::MutterIdleSource(std::unique_ptr<Watches> watches)
    : watches_(std::move(watches)) {}

MutterIdleSource::~MutterIdleSource() = default;

bool MutterIdleSource::ActiveSincePoll() { return watches_->TakeActiveSincePoll(); }

#include "MutterIdleSource.moc"

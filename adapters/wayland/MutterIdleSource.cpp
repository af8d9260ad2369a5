#include "adapters/wayland/MutterIdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <optional>

namespace {

// A reply comes in well under a millisecond; a monitor that hangs must not
// hold the one user-interface thread for long.
constexpr int kCallTimeoutMs = 500;

std::optional<uint64_t> IdleTimeMs() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
      "org.gnome.Mutter.IdleMonitor", "GetIdletime");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return {};
  bool ok = false;
  const qulonglong value = reply.arguments().front().toULongLong(&ok);
  if (!ok) return {};
  return value;
}

}  // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Connect() {
  if (!QDBusConnection::sessionBus().isConnected() || !IdleTimeMs()) return nullptr;
  return std::unique_ptr<MutterIdleSource>(new MutterIdleSource);
}

bool MutterIdleSource::ActiveSincePoll() {
  const auto now = std::chrono::steady_clock::now();
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - previousPoll_).count();
  previousPoll_ = now;
  const std::optional<uint64_t> idle = IdleTimeMs();
  // A monitor that stopped answering: breaks still come by the clock.
  if (!idle) return true;
  return ActiveByIdleTime(*idle, static_cast<uint64_t>(since));
}

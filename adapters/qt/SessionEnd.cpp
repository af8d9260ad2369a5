/*
 * Turns a termination signal or the session manager's commit request into one call of the callback
 * from the event loop. The signal handler writes a byte into one end of a socket pair, a notifier
 * on the other end reads it, and both routes meet in Fire, which lets the first one through.
 */
#include "adapters/qt/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace {
int g_signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: wake the event loop.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}
}  // namespace

SessionEnd::SessionEnd(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      char buf[16];
      [[maybe_unused]] ssize_t n = ::read(g_signalPipe[0], buf, sizeof buf);
      Fire();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Fire(); });
  }
}

SessionEnd::~SessionEnd() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

void SessionEnd::Fire() {
  if (fired_) return;
  // Set before the callback runs, so that a signal or commit request handled while it is still
  // running cannot start it again.
  fired_ = true;
  onEnd_();
}

#include "adapters/qt/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace {
// $XDG_RUNTIME_DIR, or a private folder in /tmp where it is not set.
QString RuntimeFolder() {
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && QDir(xdg).exists()) return xdg;
  const QString dir = QString("/tmp/rsitempolino-%1").arg(getuid());
  ::mkdir(dir.toLocal8Bit().constData(), 0700);
  return dir;
}

QString DisplayName() {
  QString d = qEnvironmentVariable("DISPLAY");
  if (d.isEmpty()) d = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (d.isEmpty()) d = "none";
  for (QChar& c : d)
    if (!c.isLetterOrNumber()) c = '_';
  return d;
}
}  // namespace

SingleInstance::SingleInstance()
    : base_(RuntimeFolder() + "/rsitempolino-" + DisplayName()) {}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::Acquire() {
  const QByteArray lockPath = (base_ + ".lock").toLocal8Bit();
  lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    const QString socket = base_ + ".sock";
    QLocalServer::removeServer(socket);  // left over from a run that crashed
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socket);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* peer = server_.nextPendingConnection()) {
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
          if (peer->readAll().startsWith("show") && onShowRequest) onShowRequest();
          peer->disconnectFromServer();
        });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      }
    });
    return true;
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
  // Another instance holds the lock; it may still be starting its server.
  for (int attempt = 0; attempt < 30; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(base_ + ".sock");
    if (socket.waitForConnected(200)) {
      socket.write("show\n");
      socket.waitForBytesWritten(1000);
      socket.waitForDisconnected(1000);
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

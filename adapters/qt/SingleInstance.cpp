#include "adapters/qt/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "adapters/posix/RuntimeFolder.h"

namespace {

std::string DisplayName() {
  std::string d;
  if (const char* x = std::getenv("DISPLAY"); x && *x) d = x;
  else if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) d = w;
  else d = "none";
  // Keeps the name a single path component whatever the variable holds: ":0.0" becomes "_0_0".
  for (char& c : d)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
  return d;
}

// Refuses a path that does not fit sun_path together with its closing zero, since a shortened path
// would name a different socket.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The monotonic clock keeps a change of the system time from stretching or cutting the wait in
// AskFirstToShow.
long long NowMs() {
  timespec t {};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// true when path names the file with this device and inode number.
bool Names(const std::string& path, dev_t dev, ino_t ino) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

// A notifier or timer may be the one calling: it goes from the event loop.
template <typename T>
void Retire(std::unique_ptr<T>& object) {
  if (!object) return;
  if constexpr (std::is_same_v<T, QSocketNotifier>) object->setEnabled(false);
  else object->stop();
  object.release()->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance() {
  std::string why;
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  folder_ = RuntimeFolderFor(xdg, "/tmp", ::geteuid(), why);
  if (folder_.empty()) {
    std::fprintf(stderr, "rsitempolino: %s; it is not used, and this start runs without the "
                         "check for a program already running.\n", why.c_str());
    return;
  }
  ownFolder_ = !(xdg && xdg[0] == '/');
  base_ = folder_ + "/rsitempolino-" + DisplayName();
  resume_.setSingleShot(true);
  connect(&resume_, &QTimer::timeout, this, [this] {
    if (serverNotifier_) serverNotifier_->setEnabled(true);
  });
}

SingleInstance::~SingleInstance() {
  while (!peers_.empty()) Drop(peers_.begin()->first);
  Retire(watchNotifier_);
  if (watchFd_ >= 0) ::close(watchFd_);
  RemoveFiles();
  CloseServer();
  if (lockFd_ >= 0) ::close(lockFd_);
}

SingleInstance::Start SingleInstance::Acquire(const Fields& fields) {
  return Acquire([&fields] { return fields; });
}

SingleInstance::Start SingleInstance::Acquire(const std::function<Fields()>& fields) {
  if (base_.empty()) return Start::First;  // no guard: said when made
  if (TakeLock()) {
    if (!Listen())
      std::fprintf(stderr, "rsitempolino: cannot listen on %s.sock (%s); later starts will not "
                           "find this one.\n", base_.c_str(), std::strerror(errno));
    Watch();
    return Start::First;
  }
  if (errno != EWOULDBLOCK) {
    std::fprintf(stderr, "rsitempolino: cannot open %s.lock (%s); running without the check for "
                         "a program already running.\n", base_.c_str(), std::strerror(errno));
    return Start::First;
  }
  std::string why;
  if (AskFirstToShow(fields(), why)) return Start::Shown;
  std::fprintf(stderr, "rsitempolino: a copy of the program is already running (it holds "
                       "%s.lock) but did not answer on %s.sock: %s. This start ends.\n",
               base_.c_str(), base_.c_str(), why.c_str());
  return Start::NoAnswer;
}

// Takes the lock on the lock file, made when missing. A file removed between
// opening and locking it (by an owner that was ending) is opened again, so
// that the lock held is always on the file the path names. false with errno
// EWOULDBLOCK when another process holds it, with another errno when the
// file cannot be opened.
bool SingleInstance::TakeLock() {
  const std::string path = base_ + ".lock";
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno == EAGAIN ? EWOULDBLOCK : errno;
      ::close(fd);
      errno = err;
      return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && Names(path, st.st_dev, st.st_ino)) {
      if (lockFd_ >= 0) ::close(lockFd_);
      lockFd_ = fd;
      lockDev_ = st.st_dev;
      lockIno_ = st.st_ino;
      // Who holds it, for a person looking.
      const std::string pid = std::to_string(::getpid()) + "\n";
      if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
      return true;
    }
    ::close(fd);
  }
  errno = EWOULDBLOCK;
  return false;
}

bool SingleInstance::Listen() {
  CloseServer();
  const std::string path = base_ + ".sock";
  sockaddr_un address;
  if (!SocketAddress(path, address)) {
    errno = ENAMETOOLONG;
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::unlink(path.c_str());  // left by a run that ended without removing it; we hold the lock
  const mode_t mask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  struct stat st {};
  if (!bound || ::listen(fd, 64) != 0 || ::lstat(path.c_str(), &st) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return false;
  }
  serverFd_ = fd;
  sockDev_ = st.st_dev;
  sockIno_ = st.st_ino;
  serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(serverNotifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void SingleInstance::CloseServer() {
  Retire(serverNotifier_);
  if (serverFd_ >= 0) {
    ::close(serverFd_);
    serverFd_ = -1;
  }
}

// Deletions in the runtime folder wake the program (nothing else does): when
// the socket or the lock file is among them, they are made again.
void SingleInstance::Watch() {
  if (watchFd_ < 0) watchFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watchFd_ < 0 ||
      ::inotify_add_watch(watchFd_, folder_.c_str(),
                          IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF) < 0) {
    std::fprintf(stderr, "rsitempolino: cannot watch %s (%s); if its socket is deleted, later "
                         "starts will not find this one.\n", folder_.c_str(), std::strerror(errno));
    return;
  }
  if (!watchNotifier_) {
    watchNotifier_ = std::make_unique<QSocketNotifier>(watchFd_, QSocketNotifier::Read);
    connect(watchNotifier_.get(), &QSocketNotifier::activated, this, [this] { OnFolderChanged(); });
  }
}

void SingleInstance::OnFolderChanged() {
  alignas(inotify_event) char buffer[4096];
  bool ours = false;
  for (;;) {
    const ssize_t n = ::read(watchFd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string name = event->len ? event->name : "";
      const std::string prefix = base_.substr(folder_.size() + 1);
      if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW)) ||
          name == prefix + ".sock" || name == prefix + ".lock")
        ours = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (ours) Recover();
}

void SingleInstance::Recover() {
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::string why;
    if (!ownFolder_ || RuntimeFolderFor(nullptr, "/tmp", ::geteuid(), why) != folder_) {
      std::fprintf(stderr, "rsitempolino: %s is gone; later starts will not find this one.\n",
                   folder_.c_str());
      return;
    }
    Watch();  // the old folder's watch ended with it
  }
  if (!Names(base_ + ".lock", lockDev_, lockIno_) && !TakeLock())
    std::fprintf(stderr, "rsitempolino: the lock %s.lock was deleted and %s.\n", base_.c_str(),
                 errno == EWOULDBLOCK ? "another copy holds it now"
                                      : "cannot be made again");
  if (!Names(base_ + ".sock", sockDev_, sockIno_) && !Listen())
    std::fprintf(stderr, "rsitempolino: cannot listen on %s.sock again (%s).\n", base_.c_str(),
                 std::strerror(errno));
}

void SingleInstance::Accept() {
  for (int n = 0; n < 64; ++n) {  // a bounded batch; the notifier fires again for more
    const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      switch (errno) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
          return;
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
          continue;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
          // Out of descriptors or memory: an idle peer makes room. With none
          // to drop, try again a little later instead of spinning on a
          // socket that stays readable.
          if (DropOldest()) continue;
          serverNotifier_->setEnabled(false);
          resume_.start(100);
          return;
        default:
          // The socket itself failed: open a new one.
          if (!Listen())
            std::fprintf(stderr, "rsitempolino: cannot listen on %s.sock again (%s).\n",
                         base_.c_str(), std::strerror(errno));
          return;
      }
    }
    if (static_cast<int>(peers_.size()) >= kMaxPeers) DropOldest();
    Peer& peer = peers_[fd];
    peer.serial = nextSerial_++;
    peer.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(peer.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
    peer.timeout = std::make_unique<QTimer>();
    peer.timeout->setSingleShot(true);
    connect(peer.timeout.get(), &QTimer::timeout, this, [this, fd] { Drop(fd); });
    peer.timeout->start(kPeerTimeoutMs);
    Read(fd);  // a later start sends its line right after connecting
  }
}

// Every peer still connected is idle (a line is served as it comes): the one
// that came first has waited longest.
bool SingleInstance::DropOldest() {
  if (peers_.empty()) return false;
  auto oldest = peers_.begin();
  for (auto it = peers_.begin(); it != peers_.end(); ++it)
    if (it->second.serial < oldest->second.serial) oldest = it;
  Drop(oldest->first);
  return true;
}

void SingleInstance::Read(int fd) {
  const auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  Peer& peer = it->second;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      Drop(fd);
      return;
    }
    peer.received.append(buffer, static_cast<size_t>(n));
    const size_t end = peer.received.find('\n');
    if (end != std::string::npos) {
      Serve(fd, peer.received.substr(0, end));
      return;
    }
    if (peer.received.size() >= kInstanceMaxLine) {  // more than a request line
      Drop(fd);
      return;
    }
  }
}

void SingleInstance::Serve(int fd, const std::string& line) {
  const std::optional<InstanceRequest> request = ParseInstanceLine(line);
  if (request && request->command == kInstanceShow) {
    (void)!::send(fd, kInstanceAnswer.data(), kInstanceAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Acted on from the event loop, not from inside the socket's handler.
    if (onShowRequest)
      QTimer::singleShot(0, this, [this, fields = request->fields] { onShowRequest(fields); });
  } else if (request) {
    static const char kUnknown[] = "unknown\n";  // a newer start's command
    (void)!::send(fd, kUnknown, sizeof kUnknown - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  Drop(fd);
}

void SingleInstance::Drop(int fd) {
  const auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  Retire(it->second.notifier);
  Retire(it->second.timeout);
  ::close(fd);
  peers_.erase(it);
}

bool SingleInstance::AskFirstToShow(const Fields& fields, std::string& why) const {
  // The first one may still be starting its socket, or be making it again
  // after it was deleted: try for a few seconds.
  sockaddr_un address;
  if (!SocketAddress(base_ + ".sock", address)) {
    why = "the path is too long";
    return false;
  }
  const std::string line = FormatInstanceLine({std::string(kInstanceShow), fields});
  const long long deadline = NowMs() + 5000;
  do {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    const timeval wait{1, 0};  // a connect waits this long for room in the queue
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      why = std::string("cannot connect (") + std::strerror(errno) + ")";
    } else if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) !=
               static_cast<ssize_t>(line.size())) {
      why = std::string("cannot send (") + std::strerror(errno) + ")";
    } else {
      std::string answer;
      const long long answerBy = NowMs() + kPeerTimeoutMs + 500;
      while (answer.find('\n') == std::string::npos && answer.size() < 64) {
        pollfd p{fd, POLLIN, 0};
        const long long left = answerBy - NowMs();
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) break;
        char chunk[64];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        answer.append(chunk, static_cast<size_t>(n));
      }
      if (answer == kInstanceAnswer) {
        ::close(fd);
        return true;
      }
      why = answer.empty() ? "no answer" : "it answered \"" + answer.substr(0, answer.find('\n')) + "\"";
    }
    ::close(fd);
    ::usleep(100 * 1000);
  } while (NowMs() < deadline);
  return false;
}

// At a normal end: the socket and the lock go, while the lock is still held,
// and only when the paths still name the files this process made.
void SingleInstance::RemoveFiles() {
  if (lockFd_ < 0) return;
  if (serverFd_ >= 0 && Names(base_ + ".sock", sockDev_, sockIno_)) ::unlink((base_ + ".sock").c_str());
  if (Names(base_ + ".lock", lockDev_, lockIno_)) ::unlink((base_ + ".lock").c_str());
}

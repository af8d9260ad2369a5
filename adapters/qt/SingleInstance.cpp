#include "adapters/qt/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "adapters/posix/RuntimeFolder.h"

namespace {

const char kShown[] = "ok\n";

// A token is passed on only as what compositors make of it: a text of a
// bounded length without control characters (GNOME's carry the launched
// program's name, blanks included).
bool PlainToken(const std::string& token) {
  if (token.empty() || token.size() > SingleInstance::kMaxToken) return false;
  if (token.front() == ' ' || token.back() == ' ') return false;
  for (const char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::string DisplayName() {
  std::string d;
  if (const char* x = std::getenv("DISPLAY"); x && *x) d = x;
  else if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) d = w;
  else d = "none";
  for (char& c : d)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
  return d;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

long long NowMs() {
  timespec t {};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

SingleInstance::SingleInstance() {
  std::string why;
  const std::string folder = RuntimeFolderFor(std::getenv("XDG_RUNTIME_DIR"), "/tmp", ::geteuid(), why);
  if (folder.empty()) {
    std::fprintf(stderr, "rsitempolino: %s; it is not used, and this start runs without the "
                         "check for a program already running.\n", why.c_str());
    return;
  }
  base_ = folder + "/rsitempolino-" + DisplayName();
  resume_.setSingleShot(true);
  connect(&resume_, &QTimer::timeout, this, [this] {
    if (serverNotifier_) serverNotifier_->setEnabled(true);
  });
}

SingleInstance::~SingleInstance() {
  while (!peers_.empty()) Drop(peers_.begin()->first);
  CloseServer();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::Acquire() {
  if (base_.empty()) return true;  // no guard: said when made
  const std::string lockPath = base_ + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    if (!Listen())
      std::fprintf(stderr, "rsitempolino: cannot listen on %s.sock (%s); later starts will not "
                           "find this one.\n", base_.c_str(), std::strerror(errno));
    return true;
  }
  if (lockFd_ < 0) {
    std::fprintf(stderr, "rsitempolino: cannot open %s (%s); running without the check for a "
                         "program already running.\n", lockPath.c_str(), std::strerror(errno));
    return true;
  }
  ::close(lockFd_);
  lockFd_ = -1;
  if (!AskFirstToShow())
    std::fprintf(stderr, "rsitempolino: already running, but the running program did not "
                         "answer.\n");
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
  if (!bound || ::listen(fd, 16) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return false;
  }
  serverFd_ = fd;
  serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(serverNotifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

// A notifier may be the one calling: it goes from the event loop.
static void Retire(std::unique_ptr<QSocketNotifier>& notifier) {
  if (!notifier) return;
  notifier->setEnabled(false);
  notifier.release()->deleteLater();
}

void SingleInstance::CloseServer() {
  Retire(serverNotifier_);
  if (serverFd_ >= 0) {
    ::close(serverFd_);
    serverFd_ = -1;
  }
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
          // Out of descriptors or memory for now: try again a little later
          // instead of spinning on a socket that stays readable.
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
    if (static_cast<int>(peers_.size()) >= kMaxPeers) {
      ::close(fd);  // too many at once: dropped; a real start tries again
      continue;
    }
    Peer& peer = peers_[fd];
    peer.fd = fd;
    peer.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(peer.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
    peer.timeout = std::make_unique<QTimer>();
    peer.timeout->setSingleShot(true);
    connect(peer.timeout.get(), &QTimer::timeout, this, [this, fd] { Drop(fd); });
    peer.timeout->start(kPeerTimeoutMs);
  }
}

void SingleInstance::Read(int fd) {
  const auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  Peer& peer = it->second;
  char buffer[kMaxMessage + 1];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    Drop(fd);
    return;
  }
  peer.received.append(buffer, static_cast<size_t>(n));
  const size_t end = peer.received.find('\n');
  if (end == std::string::npos) {
    if (peer.received.size() > kMaxMessage) Drop(fd);  // more than a short line
    return;
  }
  std::string token;
  if (ParseShowRequest(peer.received.substr(0, end + 1), token)) {
    (void)!::send(fd, kShown, sizeof kShown - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Answered from the event loop, not from inside the socket's handler.
    if (onShowRequest) QTimer::singleShot(0, this, [this, token] { onShowRequest(token); });
  }
  Drop(fd);
}

void SingleInstance::Drop(int fd) {
  const auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  Retire(it->second.notifier);
  if (it->second.timeout) it->second.timeout->stop();
  // The timer may be the one calling: delete it from the event loop.
  if (QTimer* timer = it->second.timeout.release()) timer->deleteLater();
  ::close(fd);
  peers_.erase(it);
}

std::string SingleInstance::ShowRequest(const std::string& token) {
  return PlainToken(token) ? "show " + token + "\n" : std::string("show\n");
}

bool SingleInstance::ParseShowRequest(const std::string& line, std::string& token) {
  token.clear();
  if (line == "show\n") return true;
  const std::string prefix = "show ";
  if (line.size() < prefix.size() + 2 || line.compare(0, prefix.size(), prefix) != 0 ||
      line.back() != '\n')
    return false;
  const std::string sent = line.substr(prefix.size(), line.size() - prefix.size() - 1);
  // A token that is not a plain one still asks for the window: it comes
  // without a token then.
  if (PlainToken(sent)) token = sent;
  return true;
}

bool SingleInstance::AskFirstToShow() const {
  // The first one may still be starting its socket, or be busy with other
  // peers for a moment: try for a few seconds.
  sockaddr_un address;
  if (!SocketAddress(base_ + ".sock", address)) return false;
  const std::string request = ShowRequest(tokenForShow ? tokenForShow() : std::string());
  const long long deadline = NowMs() + 5000;
  while (NowMs() < deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const timeval wait{1, 0};  // a connect waits this long for room in the queue
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
      pollfd p{fd, POLLIN, 0};
      char answer[8] = {};
      if (::poll(&p, 1, kPeerTimeoutMs + 500) == 1 &&
          ::recv(fd, answer, sizeof answer - 1, 0) == static_cast<ssize_t>(sizeof kShown - 1) &&
          std::strcmp(answer, kShown) == 0) {
        ::close(fd);
        return true;
      }
    }
    ::close(fd);
    ::usleep(100 * 1000);
  }
  return false;
}

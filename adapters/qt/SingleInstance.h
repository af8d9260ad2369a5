#pragma once
// One running program per user and display. The first start holds a lock file
// and listens on a Unix socket beside it (in the user's runtime folder); a
// later start sends a request line (adapters/posix/InstanceLine.h), the first
// answers "ok" and acts on it, and the later one ends.
//
// Idle peers cannot keep a later start out: every line is served as soon as
// it arrives, a peer that has not sent its line within a second is dropped,
// and when kMaxPeers are connected (or the process runs out of descriptors)
// the peer idle longest makes room for the new one. The socket and lock files
// are watched: when one is deleted (a cleaner of old files) it is made again.
// Both are removed when the program ends normally.
#include <sys/types.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "adapters/posix/InstanceLine.h"

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxPeers = 32;
  static constexpr int kPeerTimeoutMs = 1000;
  using Fields = std::map<std::string, std::string>;

  enum class Start {
    First,     // this process runs (possibly without a guard: said on stderr)
    Shown,     // the running program took the request: end with 0
    NoAnswer,  // a program holds the lock but did not answer: said, end with 1
  };

  SingleInstance();
  ~SingleInstance() override;
  // Takes the lock, or asks the running program to show itself, with fields
  // added to the request line.
  Start Acquire(const Fields& fields = {});
  // The same, with the fields made only when a running program is to be
  // asked (such as an activation token asked of the compositor).
  Start Acquire(const std::function<Fields()>& fields);
  // Runs in the first process when a later start asks to be shown.
  std::function<void(const Fields&)> onShowRequest;

 private:
  struct Peer {
    long long serial = 0;  // order of arrival: the lowest has waited longest
    std::string received;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> timeout;
  };

  bool TakeLock();
  bool Listen();
  void CloseServer();
  void Watch();
  void OnFolderChanged();
  void Recover();
  void Accept();
  bool DropOldest();
  void Read(int fd);
  void Serve(int fd, const std::string& line);
  void Drop(int fd);
  bool AskFirstToShow(const Fields& fields, std::string& why) const;
  void RemoveFiles();

  std::string folder_;
  std::string base_;  // folder + "/rsitempolino-<display>"; "" without a safe folder
  bool ownFolder_ = false;  // the fallback folder, which we may make again
  int lockFd_ = -1;
  dev_t lockDev_ = 0;
  ino_t lockIno_ = 0;
  int serverFd_ = -1;
  dev_t sockDev_ = 0;
  ino_t sockIno_ = 0;
  std::unique_ptr<QSocketNotifier> serverNotifier_;
  int watchFd_ = -1;
  std::unique_ptr<QSocketNotifier> watchNotifier_;
  QTimer resume_;  // accepting again after the process ran out of descriptors
  std::map<int, Peer> peers_;
  long long nextSerial_ = 0;
};

#pragma once
// One running program per user and display. The first start holds a lock file
// and listens on a Unix socket beside it (in the user's runtime folder); a
// later start sends "show", the first shows its main window and answers "ok",
// and the later one ends. A later start that holds an activation token (the
// launcher's XDG_ACTIVATION_TOKEN) sends "show <token>", so that the first
// can come to the front with it where the compositor asks for one.
//
// The socket cannot be worn down: at most kMaxPeers connections are served at
// once (more are closed at once), a peer that has not sent its line within a
// second or sends more than a short line is dropped, and a failing socket is
// opened again.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxPeers = 8;
  static constexpr int kPeerTimeoutMs = 1000;
  static constexpr size_t kMaxMessage = 300;
  static constexpr size_t kMaxToken = 255;

  SingleInstance();
  ~SingleInstance() override;
  // true when this process is the first (or runs without a guard because no
  // safe runtime folder exists: said on standard error); otherwise the first
  // one has been asked to show itself (or could not be reached) and this one
  // should end.
  bool Acquire();
  // Runs in the first process when a later start asks to be shown, with the
  // activation token it sent ("" without one).
  std::function<void(const std::string& token)> onShowRequest;
  // The token a later start sends: its own, else one it asks for (null: none).
  std::function<std::string()> tokenForShow;

  // The request line for a token ("show\n" for none or one that is not a
  // plain token: too long, or with control characters), and the token read back from such a line; false for a
  // line that is no show request.
  static std::string ShowRequest(const std::string& token);
  static bool ParseShowRequest(const std::string& line, std::string& token);

 private:
  struct Peer {
    int fd = -1;
    std::string received;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> timeout;
  };

  bool Listen();
  void CloseServer();
  void Accept();
  void Read(int fd);
  void Drop(int fd);
  bool AskFirstToShow() const;

  std::string base_;  // folder + "/rsitempolino-<display>"; "" without a safe folder
  int lockFd_ = -1;
  int serverFd_ = -1;
  std::unique_ptr<QSocketNotifier> serverNotifier_;
  QTimer resume_;  // accepting again after the process ran out of descriptors
  std::map<int, Peer> peers_;
};

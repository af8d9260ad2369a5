#pragma once
// One running program per user and display. The first start holds a lock file
// and listens on a local socket beside it; a later start asks the first to show
// its main window and ends.
#include <QLocalServer>
#include <QObject>
#include <functional>

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  SingleInstance();
  ~SingleInstance() override;
  // true when this process is the first; otherwise the first one has been
  // asked to show itself (or could not be reached) and this one should end.
  bool Acquire();
  // Runs in the first process when a later start asks to be shown.
  std::function<void()> onShowRequest;

 private:
  QString base_;
  int lockFd_ = -1;
  QLocalServer server_;
};

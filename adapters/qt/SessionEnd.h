#pragma once
// Tells the program that the desktop session is ending: the session manager's
// commit-data request, or SIGTERM (and SIGINT from a terminal) where there is
// no session manager.
#include <QObject>
#include <functional>

class QSocketNotifier;

class SessionEnd : public QObject {
  Q_OBJECT
 public:
  explicit SessionEnd(std::function<void()> onEnd);
  ~SessionEnd() override;

 private:
  void Fire();
  std::function<void()> onEnd_;
  QSocketNotifier* notifier_ = nullptr;
  bool fired_ = false;
};

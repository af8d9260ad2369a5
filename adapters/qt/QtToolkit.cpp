#include "adapters/qt/QtToolkit.h"

#include "adapters/qt/QtWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/MsgBox.h"
#include "adapters/qt/QtText.h"

namespace {

// A QTimer with the enabled/interval pair of the core's timers: it runs while
// enabled with an interval above 0.
class QtTimer : public ITimer {
 public:
  QtTimer(int interval, bool enabled, std::function<void()> onTimer)
      : interval_(interval), enabled_(enabled) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this, cb = std::move(onTimer)] {
      if (enabled_ && interval_ > 0) cb();
    });
    Apply();
  }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }
  // An interval of 0 stops the timer but leaves enabled_ set, so going from 1000 to 0 to 500
  // resumes it without a SetEnabled call.
  void SetInterval(int ms) override {
    if (ms == interval_ && timer_.isActive()) return;  // keep the running period's phase
    interval_ = ms;
    Apply();
  }
  int Interval() const override { return interval_; }

 private:
  void Apply() {
    if (enabled_ && interval_ > 0) {
      // start() on a running timer begins its period anew, so a redundant SetEnabled(true) must
      // not reach it.
      if (!timer_.isActive() || timer_.interval() != interval_) timer_.start(interval_);
    } else {
      timer_.stop();
    }
  }
  QTimer timer_;
  int interval_;
  bool enabled_;
};

}  // namespace

std::unique_ptr<ITimer> QtToolkit::CreateTimer(int interval, bool enabled,
                                               std::function<void()> onTimer) {
  return std::make_unique<QtTimer>(interval, enabled, std::move(onTimer));
}

void QtToolkit::RunPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int QtToolkit::MsgBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title.empty() ? kProgramTitle : title));
  box.setText(QString::fromStdString(prompt));
  switch (style & 0x70) {
    case box::Critical: box.setIcon(QMessageBox::Critical); break;
    case box::Question: box.setIcon(QMessageBox::Question); break;
    case box::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case box::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  if ((style & 0x0F) == box::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(qtx("&Yes"));
    box.button(QMessageBox::No)->setText(qtx("&No"));
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(qtx("OK"));
  }
  // A box is the one thing the user must answer: keep it above the break screen.
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (style & box::SystemModal) box.setWindowModality(Qt::ApplicationModal);
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return box::Yes;
  if (answer == QMessageBox::No) return box::No;
  return box::Ok;
}

ScreenRect QtToolkit::Screen() {
  // On a Wayland session the cursor's position cannot be read: the monitor
  // the compositor put the break window on stands for it.
  QScreen* screen = QtWindow::WorkScreen();
  if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 1024, 768};
  const QRect r = screen->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// Returns to the caller, whose remaining code still runs before the loops unwind.
void QtToolkit::EndProgram(int status) {
  // Leaves every running event loop, the main one included.
  QCoreApplication::exit(status);
}

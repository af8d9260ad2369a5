/*
 * Drives real Qt windows and timers through the program's window and toolkit interfaces, with a
 * Recorder noting the form events in order. An unload first asks through the query event and goes
 * on to the unload event only when that is not refused. Time passes only while an event loop runs,
 * either the one inside ShowModal or a local QEventLoop.
 */
#include "adapters/qt/QtWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "adapters/qt/QtToolkit.h"
#include "platform/User32.h"

namespace {
struct Recorder : IFormEvents {
  std::vector<std::string> events;
  bool refuse = false;
  void Form_Activate() override { events.push_back("activate"); }
  void Form_QueryUnload(bool& cancel, int mode) override {
    events.push_back("query " + std::to_string(mode));
    // Written on every query, so refuse alone decides whether the unload goes on.
    cancel = refuse;
  }
  void Form_Unload() override { events.push_back("unload"); }
};
}  // namespace

TEST(QtWindow, ModalShowReturnsAfterUnloadAndTimersKeepRunning) {
  QtWindow w;
  Recorder r;
  w.SetEvents(&r);
  w.SetClientSize(313, 162, true);
  QtToolkit tk;
  int ticks = 0;
  auto other = tk.CreateTimer(10, true, [&] { ++ticks; });
  // Fires from within ShowModal's own event loop; without it the call would not return.
  QTimer::singleShot(200, [&] { w.Unload(); });
  w.ShowModal();
  EXPECT_TRUE(w.IsUnloaded());
  // 200 ms at 10 ms a tick allows about 20 ticks; asking for more than 3 leaves room for a slow
  // machine.
  EXPECT_GT(ticks, 3);  // the rest of the program kept receiving events
  EXPECT_EQ(r.events.back(), "unload");
  EXPECT_EQ(w.ScaleWidth(), 313);
  EXPECT_EQ(w.ScaleHeight(), 162);
}

TEST(QtWindow, RefusedUnloadKeepsTheWindow) {
  QtWindow w;
  Recorder r;
  r.refuse = true;
  w.SetEvents(&r);
  w.SetVisible(true);
  w.Unload();
  EXPECT_FALSE(w.IsUnloaded());
  EXPECT_TRUE(w.Visible());
  // With the query as the last event, no unload event followed the refusal.
  EXPECT_EQ(r.events.back(), "query 1");
}

TEST(QtWindow, TopmostChangesInPlace) {
  QtWindow w;
  w.SetClientSize(100, 50, true);
  w.SetVisible(true);
  QWidget* before = w.Widget();
  const WId id = before->winId();
  // The two flags make the zero position and size ignored, so only the stacking changes.
  w.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(w.IsTopmost());
  EXPECT_TRUE(w.Visible());
  // An unchanged id shows that the native window was kept and not created anew.
  EXPECT_EQ(before->winId(), id);
  w.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(w.IsTopmost());
  EXPECT_TRUE(w.Visible());
}

TEST(QtToolkitTimer, IntervalZeroStopsEvenWhenEnabled) {
  QtToolkit tk;
  int ticks = 0;
  auto t = tk.CreateTimer(0, true, [&] { ++ticks; });
  QEventLoop loop;
  QTimer::singleShot(60, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(ticks, 0);
  // The timer has been enabled since its creation, so a nonzero interval is enough to start it.
  t->SetInterval(5);
  QTimer::singleShot(80, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(t->Enabled());
}

/*
 * Plays the short break window tick by tick with a fake timer and a scripted random number.
 * Loading draws the length, activation places the window and makes it topmost, and each tick
 * lowers the remaining time and widens the bar until one tick more closes the window. The shared
 * flag g_MicroBreakScreenOpen must be up from loading until closing. The last tests make one of
 * these steps fail and check that the window can still go on.
 */
#include "ui/breaks/frmMicroPauze.h"

#include <gtest/gtest.h>

#include <memory>

#include "fakes/FakeBreakViews.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"

namespace {

class MicroPauzeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    // A work countdown at or below 0 closes the window at its first tick, so the other tests need
    // a positive one.
    modGlobals.g_SecondsToBreak = 1200;
    view.log = &log;
  }
  void Show(double r) {
    // The next random number, which fixes the length of this break.
    runtime.numbers = {r};
    // Without this the old form would be destroyed only after the new one had been built on the
    // same view.
    form.reset();
    form = std::make_unique<frmMicroPauze>(view, tk, runtime);
    form->Form_Load();
    view.ShowModal();
  }
  // Each new form makes its own timer, so the newest one belongs to the current form.
  FakeTimer& timer() { return *tk.timers.back(); }
  // Delivers timer events until the window has closed; returns the count.
  int RunTicks(int limit = 50) {
    // The limit keeps a window that never closes from hanging the test.
    int ticks = 0;
    while (view.loaded && ticks < limit && timer().Fire()) ++ticks;
    return ticks;
  }

  FakeToolkit tk;
  FakeRuntime runtime;
  std::vector<std::string> log;
  FakeMicroPauzeView view;
  std::unique_ptr<frmMicroPauze> form;
};

TEST_F(MicroPauzeTest, LoadDrawsSixToElevenSeconds) {
  const struct {
    double r;
    int32_t total;
  } cases[] = {{0.0, 6}, {0.2, 7}, {0.49, 8}, {0.5, 9}, {0.8, 10}, {0.999999, 11}};
  for (const auto& c : cases) {
    runtime.numbers = {c.r};
    frmMicroPauze f(view, tk, runtime);
    f.Form_Load();
    EXPECT_EQ(f.m_nTotal, c.total) << c.r;
    EXPECT_EQ(f.m_nRemaining, c.total) << c.r;
  }
  // One draw for each load, six loads in all.
  EXPECT_EQ(runtime.draws, 6);
  EXPECT_TRUE(modGlobals.g_MicroBreakScreenOpen);
}

TEST_F(MicroPauzeTest, SixSecondsFillTheBarThenTheSeventhTickCloses) {
  Show(0.0);
  EXPECT_TRUE(timer().Running());
  EXPECT_EQ(timer().Interval(), 1000);
  EXPECT_EQ(RunTicks(), 7);
  // The width is 145 less the rounded-down share that remains. With 5 of 6 seconds left, 5/6 of
  // 145 is 120.8, so the bar is 145 - 120 = 25 wide.
  const std::vector<int> widths{25, 49, 73, 97, 121, 145};
  EXPECT_EQ(view.bar.widths, widths);
  EXPECT_EQ(view.unloadCount, 1);
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  EXPECT_FALSE(timer().Fire());
  // Topmost once at activation and again at each of the six filling ticks;
  // the closing tick neither lets events run nor drops the topmost state.
  EXPECT_EQ(std::count(log.begin(), log.end(), "topmost flags 3"), 7);
  EXPECT_EQ(std::count(log.begin(), log.end(), "notopmost flags 3"), 0);
  EXPECT_EQ(tk.pendingEventsCount, 1);
}

TEST_F(MicroPauzeTest, ElevenSecondsCloseAtTheTwelfthTick) {
  Show(0.99);
  EXPECT_EQ(RunTicks(), 12);
  ASSERT_EQ(view.bar.widths.size(), 11u);
  EXPECT_EQ(view.bar.widths.front(), 14);  // 145 - floor(10/11 * 145)
  EXPECT_EQ(view.bar.widths.back(), 145);
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
}

TEST_F(MicroPauzeTest, WorkCountdownRunOutClosesAtTheFirstTick) {
  for (int32_t toBreak : {0, -4}) {
    modGlobals.g_SecondsToBreak = toBreak;
    // The previous round closed the window, and RunTicks delivers nothing to a view that is not
    // loaded.
    view.loaded = true;
    view.bar.widths.clear();
    Show(0.5);
    EXPECT_EQ(RunTicks(), 1) << toBreak;
    EXPECT_EQ(view.bar.Width(), 1);
    // The window closes before the bar is touched, so no width was ever written.
    EXPECT_TRUE(view.bar.widths.empty());
    EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  }
}

TEST_F(MicroPauzeTest, ClosedByTheUserEndsItAtOnce) {
  Show(0.0);
  timer().Fire();
  timer().Fire();
  view.Unload();  // the close button
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  EXPECT_FALSE(timer().Fire());
  EXPECT_EQ(view.unloadCount, 1);
}

// The top left corner, not the middle of the window, goes to the screen's centre: the screen's
// origin plus half its size, with halves rounded up. For 1920 and a width of 1025 that is 1920 +
// 513 = 2433.
TEST_F(MicroPauzeTest, ActivationPutsTheCornerAtTheScreensCentre) {
  const struct {
    ScreenRect screen;
    int left, top;
  } cases[] = {
      {{0, 0, 1024, 768}, 512, 384},
      {{0, 0, 1920, 1080}, 960, 540},
      {{0, 0, 1025, 769}, 513, 385},          // rounded up
      {{1920, 0, 1025, 769}, 2433, 385},      // a monitor right of the first
      {{-1280, 312, 1280, 1024}, -640, 824},  // one left of and below it
  };
  for (const auto& c : cases) {
    tk.screen = c.screen;
    log.clear();
    view.topmost = false;
    form.reset();
    form = std::make_unique<frmMicroPauze>(view, tk, runtime);
    bool placedBeforeEvents = false;
    // Looks at the window at the moment when activation lets pending events run: it must already
    // be in place but not yet topmost.
    tk.onPendingEvents = [&](int) {
      placedBeforeEvents = view.Left() == c.left && view.Top() == c.top && !view.topmost;
    };
    form->Form_Activate();
    EXPECT_TRUE(placedBeforeEvents);
    EXPECT_EQ(view.Left(), c.left);
    EXPECT_EQ(view.Top(), c.top);
    const std::vector<std::string> expected{"topmost flags 3", "visible 1"};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(MicroPauzeTest, FailedLoadShowsItsBoxAndTheWindowStillShowsAndCloses) {
  runtime.failRnd = true;
  form = std::make_unique<frmMicroPauze>(view, tk, runtime);
  form->Form_Load();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmMicroPauze.FormLoad: not enough memory");
  EXPECT_EQ(tk.boxes[0].style, box::Exclamation);
  EXPECT_EQ(tk.boxes[0].title, "");
  // The flag is up although the draw failed, so closing the window still has to clear it.
  EXPECT_TRUE(modGlobals.g_MicroBreakScreenOpen);
  view.ShowModal();
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(RunTicks(), 1);  // no length drawn: nothing remains
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
}

TEST_F(MicroPauzeTest, FailedActivationShowsItsBoxAndSkipsTheRest) {
  view.failSetTop = true;
  Show(0.0);
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmMicroPauze.Activate: a property value that is not allowed");
  EXPECT_EQ(tk.boxes[0].style, box::Exclamation);
  // Neither the event run nor the topmost step is reached, yet the timer runs, so the window can
  // still close by itself.
  EXPECT_EQ(tk.pendingEventsCount, 0);
  EXPECT_FALSE(view.topmost);
  EXPECT_TRUE(timer().Running());
}

TEST_F(MicroPauzeTest, FailedTickShowsItsBoxAndTheTimerGoesOn) {
  Show(0.0);
  timer().Fire();
  view.bar.failSetWidth = true;
  timer().Fire();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmMicroPauze.Timer: a property value that is not allowed");
  EXPECT_EQ(tk.boxes[0].style, box::Exclamation);
  // Two ticks have taken 6 down to 4. The failed tick still counts, so its width of 49 is skipped
  // and the next tick goes straight to 73, without making the break longer.
  EXPECT_EQ(form->m_nRemaining, 4);  // lowered before the failure
  EXPECT_TRUE(timer().Fire());
  EXPECT_EQ(view.bar.Width(), 73);
  EXPECT_EQ(RunTicks(), 4);  // ticks 4, 5, 6 fill, tick 7 closes
}

}  // namespace

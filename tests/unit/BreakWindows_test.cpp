#include "ui/breaks/BreakWindows.h"

#include <gtest/gtest.h>

#include "fakes/FakeBreakViews.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"

namespace {

class BreakWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals are shared by all tests, so they are reset before this fixture's values are set.
    ResetGlobals();
    modGlobals.g_MinimumPauze = 3;
    modGlobals.g_IgnoreTime = 30;
    modGlobals.g_SecondsToBreak = 0;
    modGlobals.g_Message = "Break";
  }
  // While a view is shown modally, its timer runs until it has closed.
  template <class View>
  void RunWhileShown(View& view) {
    view.onShowModal = [this, &view] {
      ++shown;
      openWhileShown = modGlobals.g_BreakScreenOpen || modGlobals.g_MicroBreakScreenOpen;
      // The newest timer is the shown window's own, so it can be fetched only once the show has
      // begun.
      FakeTimer* timer = tk.timers.back();
      while (view.loaded && timer->Fire()) ++ticks;
    };
  }
  FakeToolkit tk;
  FakeClock clock;
  FakeRuntime runtime;
  FakeBreakViewFactory views;
  BreakWindows breaks{tk, clock, runtime, views};
  int shown = 0, ticks = 0;
  bool openWhileShown = false;
};

TEST_F(BreakWindowsTest, BreakScreenIsFreshCentredLoadedShownAndDiscarded) {
  tk.screen = {100, 50, 1024, 768};
  int left = 0, top = 0;
  views.onPauzeView = [&](FakePauzeView& v) {
    RunWhileShown(v);
    auto inner = v.onShowModal;
    v.onShowModal = [&, inner] {
      left = v.Left();
      top = v.Top();
      inner();
    };
  };
  breaks.ShowPauzeModal({});
  EXPECT_EQ(left, 100 + (1024 - FakePauzeView::kOuterWidth) / 2);
  EXPECT_EQ(top, 50 + (768 - FakePauzeView::kOuterHeight) / 2);
  EXPECT_TRUE(openWhileShown);  // the load step ran before the show
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
  EXPECT_EQ(views.destroyed, 1);
  EXPECT_EQ(tk.timers.back(), nullptr);  // the handler and its timer are gone

  breaks.ShowPauzeModal({});
  EXPECT_EQ(views.pauzeViews, 2);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ticks, 6);  // the second showing starts from the design state again
}

TEST_F(BreakWindowsTest, MicrobreakWindowsDrawFromTheOneGenerator) {
  // One draw for each window: 0.0 gives 7 ticks and 0.99 gives 12. ticks is not reset between
  // them, hence the sum.
  runtime.numbers = {0.0, 0.99};
  views.onMicroView = [&](FakeMicroPauzeView& v) { RunWhileShown(v); };
  modGlobals.g_SecondsToBreak = 100;
  breaks.ShowMicroPauzeModal();
  EXPECT_EQ(ticks, 7);
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  breaks.ShowMicroPauzeModal();
  EXPECT_EQ(ticks, 7 + 12);
  EXPECT_EQ(runtime.draws, 2);
  EXPECT_EQ(views.microViews, 2);
  EXPECT_EQ(views.destroyed, 2);
}

}  // namespace

// The break screen's covers of the other monitors: shown in the full-screen
// layout only, for exactly as long as the break screen is loaded.
#include <gtest/gtest.h>

#include <memory>

#include "fakes/FakeBreakViews.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFeatureServices.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "ui/breaks/frmPauze.h"

namespace {

class CoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    modGlobals.g_MinimumPauze = 5;
    modGlobals.g_IgnoreTime = 30;
    modGlobals.g_MaximizeBreakScreen = true;
    tk.screen = {1024, 0, 1024, 768};  // the cursor is on the second monitor
  }
  void Show() {
    form = std::make_unique<frmPauze>(view, tk, clock, &covers);
    form->Form_Load();
    view.ShowModal();
  }
  FakeTimer& timer() { return *tk.timers.back(); }

  FakeToolkit tk;
  FakeClock clock;
  FakePauzeView view;
  FakeCoverWindows covers;
  std::unique_ptr<frmPauze> form;
};

TEST_F(CoverTest, OtherMonitorsCoveredUntilTheBreakHasPassed) {
  Show();
  ASSERT_TRUE(covers.covering);
  ASSERT_EQ(covers.kept.size(), 1u);
  EXPECT_EQ(covers.kept[0].Left, 1024);
  EXPECT_EQ(covers.kept[0].Width, 1024);
  // The break screen itself fills the monitor it keeps.
  EXPECT_EQ(view.Left(), 1024);
  EXPECT_EQ(view.Width(), 1024);
  for (int i = 0; i < 4; ++i) {
    timer().Fire();
    EXPECT_TRUE(covers.covering) << "tick " << i + 1;
  }
  timer().Fire();  // the fifth tick closes the break screen
  EXPECT_FALSE(view.loaded);
  EXPECT_FALSE(covers.covering);
  EXPECT_EQ(covers.uncovered, 1);
}

TEST_F(CoverTest, IgnoreClosesTheCoversToo) {
  Show();
  timer().Fire();
  timer().Fire();
  timer().Fire();
  ASSERT_TRUE(covers.covering);
  view.ClickIgnore();
  EXPECT_FALSE(view.loaded);
  EXPECT_FALSE(covers.covering);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 30);
}

TEST_F(CoverTest, NormalLayoutStaysOnOneMonitor) {
  modGlobals.g_MaximizeBreakScreen = false;
  Show();
  timer().Fire();
  EXPECT_TRUE(covers.kept.empty());
  EXPECT_FALSE(covers.covering);
}

TEST_F(CoverTest, ReactivationCoversAfreshForTheMonitorNowHoldingTheCursor) {
  Show();
  tk.screen = {0, 0, 1024, 768};
  view.events()->Form_Activate();
  ASSERT_EQ(covers.kept.size(), 2u);
  EXPECT_EQ(covers.kept[1].Left, 0);
  EXPECT_EQ(view.Left(), 0);
}

}  // namespace

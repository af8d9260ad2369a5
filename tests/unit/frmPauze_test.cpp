/*
 * Plays the break window through whole breaks without a real screen or waiting: a test sets
 * modGlobals, loads the form on a fake view, toolkit and clock, and fires the timer by hand. The
 * form's settings come in through modGlobals, and its results go out through the same globals, the
 * fake controls and a shared log of window calls. Form_Load has to come before the modal show,
 * because loading creates the timer and showing runs the activation. The callback for pending
 * events lets a test act in the middle of a tick, which is how clicks during a tick are played.
 */
#include "ui/breaks/frmPauze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "fakes/FakeBreakViews.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"

namespace {

// A copy of the screen taken once a tick has returned. The last entry is read after the window has
// closed, so it relies on the fake controls keeping their values past the unload.
struct TickSeen {
  int width;
  std::string label1;
  bool button;
};

class PauzeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // modGlobals outlives a single test, so it is reset before the values below are set; a test
    // then changes just what it is about.
    ResetGlobals();
    auto& g = modGlobals;
    g.g_Message = "Time for a break";
    g.g_IgnoreTime = 30;
    g.g_MinimumPauze = 300;
    g.g_MaximizeBreakScreen = false;
    g.g_SecondsToBreak = 0;
    // The view writes into the fixture's vector, which lets a test check the order of calls and
    // clear the entries it does not care about.
    view.log = &log;
  }
  // Loads the window and shows it (the fake's modal show activates it).
  void Show() {
    form = std::make_unique<frmPauze>(view, tk, clock);
    form->Form_Load();
    view.ShowModal();
  }
  // The newest timer. It exists once Form_Load has run; before that the list is empty and back()
  // must not be called.
  FakeTimer& timer() { return *tk.timers.back(); }
  // Delivers timer events until the window has closed (at most limit), and
  // records what each tick left on the screen.
  std::vector<TickSeen> RunTicks(int limit = 400) {
    std::vector<TickSeen> seen;
    // The limit lies above the 300 ticks of the default break, so a window that fails to close
    // ends the loop instead of hanging the test run. A Fire() that returns false delivered nothing
    // and is not recorded.
    while (view.loaded && static_cast<int>(seen.size()) < limit) {
      if (!timer().Fire()) break;
      // The second wraps at 60 to stay a valid time; the minute is left alone, since the break is
      // counted in ticks and not read from the clock.
      clock.now.Second = (clock.now.Second + 1) % 60;
      seen.push_back({view.bar.Width(), view.label1.Caption(), view.button.Visible()});
    }
    return seen;
  }

  FakeToolkit tk;
  FakeClock clock;
  std::vector<std::string> log;
  FakePauzeView view;
  // Declared after the view, toolkit and clock it is given, so it is destroyed before them.
  std::unique_ptr<frmPauze> form;
};

TEST_F(PauzeTest, LoadOpensTheScreenAndStartsTheTimer) {
  form = std::make_unique<frmPauze>(view, tk, clock);
  // A leftover count, so that the 0 expected below can come from nothing but Form_Load.
  form->m_nElapsed = 7;
  form->Form_Load();
  EXPECT_TRUE(modGlobals.g_BreakScreenOpen);
  EXPECT_EQ(form->m_nElapsed, 0);
  ASSERT_EQ(tk.timers.size(), 1u);
  EXPECT_EQ(timer().Interval(), 1000);
  EXPECT_TRUE(timer().Running());
  EXPECT_EQ(view.label1.Caption(), "Break");
  EXPECT_EQ(view.time.Caption(), "00:00");
}

TEST_F(PauzeTest, ActivationSetsCaptionsAndTopmostAndHidesIgnore) {
  modGlobals.g_Message = "Stretch your arms";
  // A position chosen by the test: with g_MaximizeBreakScreen off, activation has to leave it as
  // it is.
  view.SetLeft(352);
  view.SetTop(288);
  Show();
  EXPECT_EQ(view.Caption(), "Stretch your arms");
  EXPECT_EQ(view.button.Caption(), "Ignore ( 30 sec)");
  EXPECT_FALSE(view.button.Visible());
  EXPECT_TRUE(view.topmost);
  EXPECT_EQ(tk.pendingEventsCount, 1);
  const std::vector<std::string> expected{"showmodal", "visible 1", "topmost flags 3"};
  EXPECT_EQ(log, expected);
  // The design layout stays as it is.
  EXPECT_EQ(view.Left(), 352);
  EXPECT_EQ(view.Top(), 288);
  EXPECT_EQ(view.Width(), FakePauzeView::kOuterWidth);
  EXPECT_EQ(view.bar.Left(), 28);
  EXPECT_EQ(view.bar.Top(), 44);
  EXPECT_EQ(view.bar.Width(), 257);
  EXPECT_EQ(view.placeHolder.Width(), 259);
  EXPECT_EQ(view.button.Width(), 161);
  EXPECT_EQ(view.button.Top(), 112);
}

// A blank stands in the sign's place for zero and above, a minus for negative numbers: 30 gives "(
// 30 sec)", -5 gives "(-5 sec)".
TEST_F(PauzeTest, IgnoreCaptionInSignPositionForm) {
  const struct {
    int32_t ignore;
    const char* caption;
  } cases[] = {{30, "Ignore ( 30 sec)"}, {0, "Ignore ( 0 sec)"}, {-5, "Ignore (-5 sec)"},
               {3600, "Ignore ( 3600 sec)"}};
  for (const auto& c : cases) {
    modGlobals.g_IgnoreTime = c.ignore;
    // Destroys the old form first. Assigning alone would build the new one while the old one was
    // still attached to the same view.
    form.reset();
    form = std::make_unique<frmPauze>(view, tk, clock);
    // Called without Form_Load: the caption depends on the activation and g_IgnoreTime alone.
    form->Form_Activate();
    EXPECT_EQ(view.button.Caption(), c.caption);
  }
}

// What a whole break looks like for each minimum break.
struct BreakCase {
  const char* name;
  int32_t minimum;
  // Equals the minimum for a positive break; for 0 or less the first tick already closes the
  // window.
  int closingTick;
  std::set<int> buttonTicks;              // ticks after which Ignore is visible
  // May be just the start of the break: the test compares as many ticks as are listed here, and
  // likewise for firstLabels.
  std::vector<int> widths;                // the bar after ticks 1, 2, ...
  std::vector<std::string> firstLabels;   // Label1 after ticks 1, 2, ...
  std::string lastLabel;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
// raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class PauzeBreakLength : public PauzeTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PauzeBreakLength, TicksBarLabelButtonAndClose) {
  const BreakCase& c = GetParam();
  modGlobals.g_MinimumPauze = c.minimum;
  // A value that neither SetUp nor the Ignore button would produce, so any write to the countdown
  // shows.
  modGlobals.g_SecondsToBreak = -3;
  Show();
  const std::vector<TickSeen> seen = RunTicks();
  // Has to stop the test on a mismatch, because the loops below index seen by tick number.
  ASSERT_EQ(static_cast<int>(seen.size()), c.closingTick);
  EXPECT_FALSE(view.loaded);
  EXPECT_EQ(view.unloadCount, 1);
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, -3);  // a finished break leaves it alone
  EXPECT_FALSE(timer().Running());
  EXPECT_FALSE(view.topmost);
  for (int tick = 1; tick <= c.closingTick; ++tick) {
    EXPECT_EQ(seen[tick - 1].button, c.buttonTicks.count(tick) == 1) << "tick " << tick;
  }
  for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(seen[i].width, c.widths[i]) << i + 1;
  for (size_t i = 0; i < c.firstLabels.size(); ++i)
    EXPECT_EQ(seen[i].label1, c.firstLabels[i]) << i + 1;
  EXPECT_EQ(seen.back().label1, c.lastLabel);
  // The bar never grows once the break is under way.
  if (c.minimum > 0) {
    // Read from the last tick to the first, the widths must not fall, which means they never rise
    // in time. Equal neighbours are allowed, since rounding can hold the bar still for a tick.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend(),
                               [](const TickSeen& a, const TickSeen& b) { return a.width < b.width; }));
  }
}

// The ticks with a visible Ignore button in a break longer than three seconds; a last tick below 3
// gives the empty set.
std::set<int> FromThirdTo(int last) {
  std::set<int> s;
  for (int t = 3; t <= last; ++t) s.insert(t);
  return s;
}

// The width is 259 - floor(259 * tick / minimum). With a minimum of 4, tick 1 gives 259 -
// floor(64.75) = 195 and tick 2 gives 259 - floor(129.5) = 130. With -5 the quotient is -51.8,
// whose floor is -52, hence 311; cutting off the fraction would give 310. The label is minimum -
// tick, so -5 shows -06. A break of three seconds never shows the button, while one of four shows
// it at ticks 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    MinimumBreaks, PauzeBreakLength,
    ::testing::Values(
        BreakCase{"OneSecond", 1, 1, {}, {0}, {"00:00:00"}, "00:00:00"},
        BreakCase{"ThreeSeconds", 3, 3, {}, {173, 87, 0}, {"00:00:02", "00:00:01", "00:00:00"}, "00:00:00"},
        BreakCase{"FourSeconds", 4, 4, {3, 4}, {195, 130, 65, 0}, {"00:00:03", "00:00:02", "00:00:01"},
                  "00:00:00"},
        // 259 against the designed 257 at the first tick: the bar is measured
        // from the black frame.
        BreakCase{"FiveMinutes", 300, 300, FromThirdTo(300), {259, 258, 257}, {"00:04:59", "00:04:58"},
                  "00:00:00"},
        // A negative break closes at once, with the bar wider than its frame.
        BreakCase{"Negative", -5, 1, {}, {311}, {"00:00:-06"}, "00:00:-06"},
        // No fraction for a break of 0: the bar is drawn at width 0.
        BreakCase{"Zero", 0, 1, {}, {0}, {"00:00:-01"}, "00:00:-01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauzeTest, LongBreakBarWidthsMiddleAndEnd) {
  Show();
  const std::vector<TickSeen> seen = RunTicks();
  ASSERT_EQ(seen.size(), 300u);
  // Index 149 holds tick 150, as the entries count from 0.
  EXPECT_EQ(seen[149].width, 130);  // 259 - floor(129.5)
  EXPECT_EQ(seen[298].width, 1);    // 259 - floor(258.14)
  EXPECT_EQ(seen[299].width, 0);
}

TEST_F(PauzeTest, IgnoreShownWithFourFromTheThirdTickStaysTillTheFourthCloses) {
  modGlobals.g_MinimumPauze = 4;
  Show();
  timer().Fire();
  timer().Fire();
  EXPECT_FALSE(view.button.Visible());
  timer().Fire();
  EXPECT_TRUE(view.button.Visible());
  EXPECT_TRUE(view.loaded);
  timer().Fire();
  EXPECT_FALSE(view.loaded);
}

TEST_F(PauzeTest, LastTickStopsTimerDropsTopmostLetsEventsRunThenCloses) {
  modGlobals.g_MinimumPauze = 2;
  Show();
  timer().Fire();
  bool checked = false;
  // The callback receives the running number of the call, which tells the test which tick it is
  // inside. The checked flag proves that the last tick really got here.
  tk.onPendingEvents = [&](int n) {
    if (n != 3) return;  // 1: activation, 2: first tick, 3: last tick
    checked = true;
    EXPECT_EQ(timer().Interval(), 0);
    EXPECT_FALSE(view.topmost);
    EXPECT_EQ(view.unloadCount, 0);
    EXPECT_TRUE(modGlobals.g_BreakScreenOpen);
  };
  // Drops the entries of the show and the first tick, so the expected list is the last tick alone:
  // it still goes topmost first, then gives that up, then unloads.
  log.clear();
  timer().Fire();
  EXPECT_TRUE(checked);
  const std::vector<std::string> expected{"topmost flags 3", "notopmost flags 3", "unload"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(timer().Interval(), 0);
  EXPECT_FALSE(timer().Fire());
}

TEST_F(PauzeTest, EveryTickShowsTheClockAndMakesTheWindowTopmostAgain) {
  clock.now = {2024, 3, 9, 7, 5, 3};
  Show();
  // Taken away by hand, so that the tick itself must put it back.
  view.topmost = false;
  timer().Fire();
  EXPECT_EQ(view.time.Caption(), "07:05:03");
  EXPECT_TRUE(view.topmost);
  clock.now = {2024, 3, 9, 23, 59, 59};
  timer().Fire();
  EXPECT_EQ(view.time.Caption(), "23:59:59");
  EXPECT_EQ(tk.pendingEventsCount, 3);  // activation and one per tick
}

TEST_F(PauzeTest, IgnoreOnTheThirdTickPostponesAndClosesAtOnce) {
  // Differs from SetUp's 30, so the countdown checked below must have been taken from this
  // setting.
  modGlobals.g_IgnoreTime = 45;
  Show();
  tk.onPendingEvents = [&](int n) {
    if (n == 4) {  // the third tick lets events run: the user clicks
      ASSERT_TRUE(view.button.Visible());
      // The click unloads the window while the third tick is still running. That tick is recorded
      // all the same, as RunTicks looks at view.loaded after Fire() returns.
      view.ClickIgnore();
    }
  };
  const std::vector<TickSeen> seen = RunTicks();
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 45);
  EXPECT_EQ(view.unloadCount, 1);
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
  EXPECT_FALSE(timer().Fire());  // no further tick runs
}

TEST_F(PauzeTest, IgnoreDuringTheLastTicksEventsCountsOnceAndClosesOnce) {
  modGlobals.g_MinimumPauze = 4;
  Show();
  int clicks = 0;
  tk.onPendingEvents = [&](int n) {
    // Activation is call 1, so tick 4 is call 5. The timer has stopped by then but the tick has
    // not yet unloaded; the click closes the window first, and the tick must not close it again.
    if (n == 5) {  // the fourth and last tick lets events run
      ++clicks;
      view.ClickIgnore();
    }
  };
  const std::vector<TickSeen> seen = RunTicks();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 30);
  EXPECT_EQ(view.unloadCount, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "unload"), 1);
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
}

TEST_F(PauzeTest, ReactivationRunsTheActivationAgainInFull) {
  modGlobals.g_MaximizeBreakScreen = true;
  Show();
  for (int i = 0; i < 3; ++i) timer().Fire();
  ASSERT_TRUE(view.button.Visible());
  modGlobals.g_Message = "Again";
  // Moved away so that the 333 below proves a fresh layout: half of 600 plus 33.
  view.button.SetTop(0);
  tk.screen = {0, 0, 800, 600};
  form->Form_Activate();
  EXPECT_FALSE(view.button.Visible());
  EXPECT_EQ(view.Caption(), "Again");
  EXPECT_EQ(view.Width(), 800);
  EXPECT_EQ(view.button.Top(), 333);
  // One tick brings the button back because activation keeps the elapsed count. Had it started
  // again from 0, this would be tick 1 and the button would stay hidden.
  timer().Fire();
  EXPECT_TRUE(view.button.Visible());
}

// ---- full-screen layout -----------------------------------------------------

struct Geometry {
  int left, top, width, height;
};
struct LayoutCase {
  const char* name;
  ScreenRect screen;
  // The window is in screen coordinates, the others in its client area, which is why a monitor
  // starting at 1920 shifts the window alone.
  Geometry window, bar, frame, button, label1, time;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PauzeFullScreen : public PauzeTest, public ::testing::WithParamInterface<LayoutCase> {};

// Takes the common control interface, so the window and its controls go through the same check;
// the name tells which one failed.
void ExpectAt(const IControl& c, const Geometry& g, const char* name) {
  EXPECT_EQ(c.Left(), g.left) << name;
  EXPECT_EQ(c.Top(), g.top) << name;
  EXPECT_EQ(c.Width(), g.width) << name;
  EXPECT_EQ(c.Height(), g.height) << name;
}

// Places follow from the halved screen size. For 1024x768 the halves are 512 and 384: the frame is
// 1024 - 16 = 1008 wide at top 384 - 2, the button sits at 512 - 160 = 352 and 384 + 33 = 417, and
// Label1, 160 wide, is centred at 512 - 80 = 432.
TEST_P(PauzeFullScreen, LayoutFollowsTheTable) {
  const LayoutCase& c = GetParam();
  modGlobals.g_MaximizeBreakScreen = true;
  tk.screen = c.screen;
  Show();
  ExpectAt(view, c.window, "window");
  ExpectAt(view.bar, c.bar, "fraPauze");
  ExpectAt(view.placeHolder, c.frame, "fraPlaceHolder");
  ExpectAt(view.button, c.button, "btnNegeren");
  ExpectAt(view.label1, c.label1, "Label1");
  ExpectAt(view.time, c.time, "lblTime");
  // The bar is measured from the frame at the first tick: W - 16 - 3 for 300 s.
  timer().Fire();
  // Integer division is the floor here: 1008 / 300 = 3 leaves 1005, one more than the 1004 of the
  // layout.
  EXPECT_EQ(view.bar.Width(), c.frame.width - c.frame.width / 300);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PauzeFullScreen,
    ::testing::Values(
        LayoutCase{"Screen1024x768",
                   {0, 0, 1024, 768},
                   {0, 0, 1024, 768},
                   {10, 384, 1004, 25},
                   {9, 382, 1008, 29},
                   {352, 417, 300, 200},
                   {432, 349, 160, 25},
                   {464, 259, 96, 25}},
        // Odd sizes: halves round down.
        LayoutCase{"OddScreen1025x769",
                   {0, 0, 1025, 769},
                   {0, 0, 1025, 769},
                   {10, 384, 1005, 25},
                   {9, 382, 1009, 29},
                   {352, 417, 300, 200},
                   {432, 349, 160, 25},
                   {464, 259, 96, 25}},
        // A second monitor right of the first: the window moves there, the
        // controls keep their places in the client area.
        LayoutCase{"SecondMonitor1280x1024",
                   {1920, 0, 1280, 1024},
                   {1920, 0, 1280, 1024},
                   {10, 512, 1260, 25},
                   {9, 510, 1264, 29},
                   {480, 545, 300, 200},
                   {560, 477, 160, 25},
                   {592, 387, 96, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failures ---------------------------------------------------------------

TEST_F(PauzeTest, FailedTickShowsItsBoxAndTheTimerGoesOn) {
  Show();
  timer().Fire();
  // Spoils one assignment: the third tick below gets past the bar and writes its label again.
  view.bar.failSetWidth = true;
  timer().Fire();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmPauze.Timer: a property value that is not allowed");
  EXPECT_EQ(tk.boxes[0].style, box::Exclamation);
  EXPECT_EQ(tk.boxes[0].title, "");
  EXPECT_EQ(view.label1.Caption(), "00:04:59");  // the rest of tick 2 was skipped
  EXPECT_TRUE(timer().Running());
  EXPECT_TRUE(timer().Fire());
  // The count goes up before the bar is drawn, so the failed tick still counts: 300 - 3 = 297
  // seconds, or 00:04:57.
  EXPECT_EQ(form->m_nElapsed, 3);
  EXPECT_EQ(view.label1.Caption(), "00:04:57");
}

TEST_F(PauzeTest, FailedActivationShowsItsBoxWithoutIconAndSkipsTheRest) {
  modGlobals.g_MaximizeBreakScreen = true;
  // Fails between the window caption and the layout, which shows how far the activation got.
  view.button.failSetCaption = true;
  Show();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmPauze.Activate: a property value that is not allowed");
  EXPECT_EQ(tk.boxes[0].style, box::OkOnly);
  EXPECT_EQ(view.Caption(), "Time for a break");       // step 5 ran
  EXPECT_EQ(view.Width(), FakePauzeView::kOuterWidth);  // the layout did not
  EXPECT_EQ(tk.pendingEventsCount, 0);
  EXPECT_TRUE(view.loaded);
  // The timer was started by Form_Load, so the break runs on despite the failed activation.
  EXPECT_TRUE(timer().Fire());
}

TEST_F(PauzeTest, FailedIgnoreShowsItsBoxAndTheWindowStays) {
  Show();
  view.failUnload = true;
  view.ClickIgnore();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmPauze.btnNegeren: the window cannot close now");
  EXPECT_EQ(tk.boxes[0].style, box::Exclamation);
  // The countdown is set before the unload is tried, so it keeps the postponed value although the
  // window stays.
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 30);
  EXPECT_TRUE(view.loaded);
  EXPECT_TRUE(modGlobals.g_BreakScreenOpen);
  EXPECT_TRUE(timer().Fire());
}

TEST_F(PauzeTest, SystemCloseIsAnUnloadAndLeavesTheCountdown) {
  modGlobals.g_SecondsToBreak = 0;
  Show();
  timer().Fire();
  // Goes past the Ignore button, so the open flag and the timer must be dealt with by the unload
  // itself.
  view.Unload();  // e.g. the session ends
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 0);
  EXPECT_FALSE(timer().Fire());
}

}  // namespace

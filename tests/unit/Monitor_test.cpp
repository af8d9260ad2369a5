#include "monitor/Monitor.h"

#include <gtest/gtest.h>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeInput.h"
#include "fakes/FakeMonitorWindow.h"
#include "fakes/FakeToolkit.h"
#include "fakes/FakeTray.h"
#include "monitor/modGlobals.h"
#include "platform/Failure.h"

namespace {

struct FakeBreaks : IBreakWindows {
  std::vector<BreakScreenChoices> choices;
  BreakOutcome next = BreakOutcome::Taken;
  std::function<void()> onPauze, onMicro;
  int pauzeShown = 0, microShown = 0;
  BreakOutcome ShowPauzeModal(const BreakScreenChoices& c) override {
    choices.push_back(c);
    next = BreakOutcome::Taken;  // a button pressed in onPauze says otherwise
    ++pauzeShown;
    if (onPauze) onPauze();
    return next;
  }
  void ShowMicroPauzeModal() override {
    ++microShown;
    if (onMicro) onMicro();
  }
};

// Counts the activity log calls the tick makes through these virtual methods. The inactivity
// override copies the seconds and leaves the caller's variable, passed by reference, unchanged.
struct CountingMonitor : Monitor {
  using Monitor::Monitor;
  int activityStarts = 0;
  std::vector<int32_t> inactivityStarts;
  void LogActivityStart() override { ++activityStarts; }
  void LogInactivityStart(int32_t& s) override { inactivityStarts.push_back(s); }
};

class MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings must be in place before StartStep, and the log is cleared last so that it holds
    // only what the test's own ticks cause. The form starts hidden, which makes a later "visible
    // 1" entry a real change.
    SetDefaultSettings();
    window.form.log = &log;
    window.form.SetVisible(false);
    monitor.StartStep();
    log.clear();
  }
  // The monitor creates its timer in the constructor, so index 0 exists before StartStep. at()
  // throws if it does not, instead of reading past the end.
  FakeTimer& timer() { return *toolkit.timers.at(0); }
  // One timer event; the user moves the mouse when active is true.
  void Tick(bool active = false) {
    // The position shifts on each active tick, because activity is a difference from the last
    // position seen. A fixed position would count as activity once and as idleness afterwards.
    if (active) input.cursor.x += 1;
    timer().Fire();
  }

  FakeToolkit toolkit;
  FakeMonitorWindow window;
  FakeTray tray;
  FakeBreaks breaks;
  FakeInput input;
  FakeClock clock;
  std::vector<std::string> log;
  // Declared last because it is constructed from the members above. Members are built in
  // declaration order and destroyed in reverse, so the monitor also goes before the fakes it uses.
  CountingMonitor monitor{toolkit, window, tray, breaks, input, clock};
};

// Uses its own toolkit, window and tray, since the fixture's monitor has already been started.
// After construction the timer has its period but is stopped and there is no input check; FormLoad
// runs the loader it is given and then the start step, which supplies both.
TEST_F(MonitorTest, StartStepShowsIconMinimizesAndStartsTimer) {
  FakeToolkit tk;
  FakeMonitorWindow w;
  FakeTray t;
  std::vector<std::string> order;
  w.form.log = &order;
  // Records the tray state at the moment pending events are handled. The resulting order shows the
  // icon visible before that point and the window minimized after it.
  tk.onPendingEvents = [&](int) { order.push_back(std::string("pending events tray=") + (t.visible ? "1" : "0")); };
  Monitor m(tk, w, t, breaks, input, clock);
  EXPECT_FALSE(tk.timers[0]->Enabled());
  EXPECT_EQ(tk.timers[0]->Interval(), 1000);
  EXPECT_EQ(m.m_InputCheck(), nullptr);
  EXPECT_TRUE(m.FormLoad([] {}));
  EXPECT_EQ(order, (std::vector<std::string>{"pending events tray=1", "state 1"}));
  EXPECT_TRUE(tk.timers[0]->Enabled());
  ASSERT_NE(m.m_InputCheck(), nullptr);
  EXPECT_EQ(m.m_InputCheck()->nSecondenIdle(), 0);
  EXPECT_FALSE(m.m_InputCheck()->bUserIsActive());
}

TEST_F(MonitorTest, LoadFailureSkipsTheStartStep) {
  FakeToolkit tk;
  FakeMonitorWindow w;
  FakeTray t;
  Monitor m(tk, w, t, breaks, input, clock);
  // FormLoad catches the loader's failure, reports it in a box with its own prefix and returns
  // false. The start step is skipped, so no icon appears and the timer stays stopped.
  EXPECT_FALSE(m.FormLoad([] { throw Failure(failure::OutOfRange); }));
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmMain.Form_load: the number is out of range");
  EXPECT_EQ(tk.boxes[0].style, 48);
  EXPECT_TRUE(t.shows.empty());
  EXPECT_FALSE(tk.timers[0]->Enabled());
}

// The tooltip is written before the countdown drops and the label after it, so a countdown of 3
// gives tooltips 3, 2, 1 and labels 2, 1, 0. The break does not open on the tick that reaches 0
// but on the fourth, which starts at 0.
TEST_F(MonitorTest, RoadOfOneBreak) {
  modGlobals.g_SecondsToBreak = 3;
  std::vector<std::string> tips, labels;
  for (int i = 0; i < 3; ++i) {
    Tick(true);
    tips.push_back(tray.tip);
    labels.push_back(window.lblBreak_.Caption());
  }
  EXPECT_EQ(tips, (std::vector<std::string>{"Break in: 00:00:03", "Break in: 00:00:02",
                                            "Break in: 00:00:01"}));
  // Each tick's refresh of the icon carries that tick's tooltip.
  EXPECT_EQ(tray.shownTips, (std::vector<std::string>{"", "Break in: 00:00:03",
                                                      "Break in: 00:00:02",
                                                      "Break in: 00:00:01"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00"}));
  EXPECT_EQ(breaks.pauzeShown, 0);

  // The break screen sees the main window shown, topmost, normal, and the timer stopped.
  breaks.onPauze = [&] {
    EXPECT_FALSE(timer().Enabled());
    EXPECT_EQ(timer().Interval(), 0);
    EXPECT_TRUE(window.form.Visible());
    EXPECT_TRUE(window.form.topmost);
    EXPECT_EQ(window.form.State(), WindowState::Normal);
  };
  Tick(true);
  EXPECT_EQ(tray.tip, "Break in: 00:00:00");
  EXPECT_EQ(breaks.pauzeShown, 1);
  // A restart writes the plain number of seconds with a leading blank. The hh:mm:ss form returns
  // with the next counted tick.
  EXPECT_EQ(window.lblBreak_.captions.back(), " 3600");
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
  EXPECT_TRUE(timer().Enabled());
  EXPECT_EQ(timer().Interval(), 1000);
  EXPECT_FALSE(window.form.topmost);
  EXPECT_EQ(window.form.State(), WindowState::Minimized);
  // The order is part of the check: the window is shown, raised and restored before the break,
  // then lowered and minimized after it. It is never hidden again.
  EXPECT_EQ(log, (std::vector<std::string>{"visible 1", "topmost flags 3", "state 0",
                                           "notopmost flags 3", "state 1"}));

  // The countdown is 3600 when the tooltip is written, giving 01:00:00, and 3599 when the label
  // is.
  Tick(true);
  EXPECT_EQ(window.lblBreak_.Caption(), "00:59:59");
  EXPECT_EQ(tray.tip, "Break in: 01:00:00");
}

TEST_F(MonitorTest, IgnorePostponesByTheIgnoreTime) {
  modGlobals.g_SecondsToBreak = 0;
  breaks.onPauze = [this] {
    modGlobals.g_SecondsToBreak = modGlobals.g_IgnoreTime;
    breaks.next = BreakOutcome::Ignored;
  };
  Tick(true);
  EXPECT_EQ(breaks.pauzeShown, 1);
  EXPECT_EQ(window.lblBreak_.Caption(), "00:00:29");
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 29);
  EXPECT_TRUE(window.form.topmost);  // the main window stays up after Ignore
  EXPECT_EQ(window.form.State(), WindowState::Normal);
  EXPECT_EQ(window.lblMicro.captions.size(), 1u);  // microbreak handling ran on that tick

  breaks.onPauze = nullptr;
  for (int i = 0; i < 29; ++i) Tick(true);
  EXPECT_EQ(breaks.pauzeShown, 1);
  Tick(true);  // 30 ticks after the Ignore
  EXPECT_EQ(breaks.pauzeShown, 2);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
}

// With a minimum break of 20, one active tick and 19 idle ones count 100 down to 80. The 20th idle
// tick restarts the countdown at 3600 instead of going to 79, and no break window opens.
TEST_F(MonitorTest, NaturalBreakRestartsAndHoldsTheWorkCountdown) {
  modGlobals.g_MinimumPauze = 20;
  modGlobals.g_SecondsToBreak = 100;
  Tick(true);  // active: idle 0
  const int before = modGlobals.g_SecondsToMicroBreak;
  for (int i = 0; i < 19; ++i) Tick();
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 80);
  Tick();  // idle reaches 20
  EXPECT_EQ(monitor.m_InputCheck()->nSecondenIdle(), 20);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
  EXPECT_EQ(window.lblBreak_.Caption(), " 3600");
  const int micro = modGlobals.g_SecondsToMicroBreak;
  Tick();
  Tick();
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);  // held while idle
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, micro);  // microbreak countdown stands still
  EXPECT_EQ(micro, modGlobals.g_MicroPauzeTijd);  // restarted at idle 16
  (void)before;
  EXPECT_EQ(breaks.pauzeShown, 0);
}

// One active and 15 idle ticks take 16 off the microbreak countdown, leaving 284. The 16th idle
// tick puts it back to 300 and marks the user inactive, and that change of state is what gets
// logged, so further idle ticks add no entry.
TEST_F(MonitorTest, IdleSixteenRestartsMicrobreakAndLogsInactivityOnce) {
  Tick(true);
  EXPECT_EQ(monitor.activityStarts, 1);
  for (int i = 0; i < 15; ++i) Tick();
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 300 - 16);
  EXPECT_TRUE(monitor.inactivityStarts.empty());
  Tick();  // idle 16
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 300);
  EXPECT_EQ(monitor.inactivityStarts, (std::vector<int32_t>{16}));
  EXPECT_FALSE(monitor.m_InputCheck()->bUserIsActive());
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 300);  // restarted on every idle tick
  EXPECT_EQ(monitor.inactivityStarts.size(), 1u);
  Tick(true);
  // Input after inactivity starts a second active period, and the idle seconds in label1 go back
  // to 0.
  EXPECT_EQ(monitor.activityStarts, 2);
  EXPECT_EQ(window.label1.Caption(), " 0");
}

// Unlike the work break, a microbreak opens on the very tick that brings its countdown to 0: 2
// becomes 1 on the first tick, then 0 and open on the second.
TEST_F(MonitorTest, MicrobreakOpensWhenItsCountdownRunsOut) {
  modGlobals.g_SecondsToMicroBreak = 2;
  breaks.onMicro = [&] {
    EXPECT_FALSE(timer().Enabled());
    EXPECT_EQ(timer().Interval(), 1000);  // period left as it was
    EXPECT_TRUE(window.form.topmost);
  };
  Tick(true);
  EXPECT_EQ(breaks.microShown, 0);
  Tick(true);
  EXPECT_EQ(breaks.microShown, 1);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 300);
  EXPECT_TRUE(timer().Enabled());
  EXPECT_FALSE(window.form.Visible());  // visibility not changed
  EXPECT_EQ(window.form.State(), WindowState::Normal);
}

// A microbreak time of 0 switches microbreaks off. The countdown must stay at 0 rather than go
// negative, and reaching 0 must not open a window, while the label is still refreshed.
TEST_F(MonitorTest, MicrobreaksOff) {
  modGlobals.g_MicroPauzeTijd = 0;
  modGlobals.g_SecondsToMicroBreak = 0;
  for (int i = 0; i < 5; ++i) {
    Tick(true);
    EXPECT_EQ(window.lblMicro.Caption(), "00:00:00");
    EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 0);
  }
  EXPECT_EQ(breaks.microShown, 0);
}

// The first restart copies the 3 into the countdown before the setting itself is raised to 10.
// Four more ticks use up the 3 and open a second break, whose restart takes the 10.
TEST_F(MonitorTest, WorkTimeBelowTenIsUsedOnceThenTen) {
  modGlobals.g_TijdTotPauze = 3;
  modGlobals.g_SecondsToBreak = 0;
  Tick(true);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3);
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 10);
  EXPECT_EQ(window.lblBreak_.Caption(), " 3");
  for (int i = 0; i < 4; ++i) Tick(true);  // 3, 2, 1, then 0 opens the break
  EXPECT_EQ(breaks.pauzeShown, 2);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 10);
}

TEST_F(MonitorTest, HiddenTrayIconStaysHidden) {
  // The tick refreshes the icon with its current visibility, so it passes false here and does not
  // bring the icon back. The tooltip is updated all the same.
  tray.visible = false;
  Tick(true);
  EXPECT_EQ(tray.shows.back(), false);
  EXPECT_FALSE(tray.visible);
  EXPECT_EQ(tray.tip, "Break in: 01:00:00");
}

// The handler has to check that the timer is enabled. Without that check the event fired here
// would find the countdown still at 0 and open a second break inside the first.
TEST_F(MonitorTest, TimerEventWhileStoppedDoesNothing) {
  modGlobals.g_SecondsToBreak = 0;
  int stale = 0;
  breaks.onPauze = [&] {
    timer().FireRegardless();  // an event already queued when the timer stopped
    ++stale;
  };
  Tick(true);
  EXPECT_EQ(stale, 1);
  EXPECT_EQ(breaks.pauzeShown, 1);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
}

TEST_F(MonitorTest, HandlersRunningAtStepSevenAreSeenByTheRestOfTheTick) {
  // A click during step 7 that changes the countdown (as the settings Ok does)
  // is read afresh by step 8.
  modGlobals.g_SecondsToBreak = 50;
  bool clicked = false;
  toolkit.onPendingEvents = [&](int) {
    // Only the first call changes the countdown, so a later round of pending events cannot disturb
    // the restart. A tick working from a copy of 50 taken earlier would open no break.
    if (!clicked) modGlobals.g_SecondsToBreak = 0;
    clicked = true;
  };
  Tick(true);
  EXPECT_EQ(breaks.pauzeShown, 1);
}

// Idle seconds rise by one for each timer event handled, and none is handled while the break
// window is open. The count therefore goes from 1 to 2 across the break.
TEST_F(MonitorTest, IdleDoesNotGrowWhileABreakWindowIsOpen) {
  modGlobals.g_SecondsToBreak = 0;
  Tick();  // idle 1 when the break opens
  EXPECT_EQ(monitor.m_InputCheck()->nSecondenIdle(), 1);
  Tick();
  EXPECT_EQ(monitor.m_InputCheck()->nSecondenIdle(), 2);
}

TEST_F(MonitorTest, HandlersRunningAtTheRestartsPointSeeTheRestartDone) {
  // A tray click at step 12.7 finds the countdown restarted and the main
  // window sent to the tray; the window it shows stays up, and the tick ends
  // there without touching the microbreak countdown.
  modGlobals.g_MinimumPauze = 20;
  Tick(true);
  for (int i = 0; i < 19; ++i) Tick();
  // Both counts are taken at idle 19, just before the tick under test, so later values can be
  // compared with them.
  const size_t microCaptions = window.lblMicro.captions.size();
  const int start = toolkit.pendingEventsCount;
  int clicks = 0;
  toolkit.onPendingEvents = [&](int n) {
    if (n != start + 2) return;  // the tick's first point is step 7
    ++clicks;
    EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
    // The flag is already cleared here, so a handler running at this point does not find a restart
    // still waiting to be done.
    EXPECT_FALSE(monitor.m_bBreakTaken);
    EXPECT_FALSE(window.form.topmost);
    EXPECT_EQ(window.form.State(), WindowState::Minimized);
    window.form.SetVisible(true);  // what the tray click does
    window.form.SetState(WindowState::Normal);
    modGlobals.g_SecondsToMicroBreak = 1;  // would open a microbreak if the tick went on
  };
  Tick();  // idle 20: natural break
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(window.form.Visible());
  EXPECT_EQ(window.form.State(), WindowState::Normal);
  // An unchanged number of captions shows that the microbreak part of the tick was not reached.
  EXPECT_EQ(window.lblMicro.captions.size(), microCaptions);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 1);
  EXPECT_EQ(breaks.microShown, 0);
}

TEST_F(MonitorTest, MicrobreakDueWhileTheTimerIsStoppedDoesNothing) {
  // A failed break screen leaves the timer stopped; the microbreak that comes
  // due on the same tick must not open.
  modGlobals.g_SecondsToBreak = 0;
  // The tick still counts this down from 1 to 0, but the stopped timer keeps it from opening a
  // window or starting over.
  modGlobals.g_SecondsToMicroBreak = 1;
  breaks.onPauze = [] { throw Failure("not enough memory"); };
  Tick(true);
  EXPECT_EQ(breaks.pauzeShown, 1);
  EXPECT_FALSE(timer().Enabled());
  EXPECT_EQ(breaks.microShown, 0);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 0);  // not restarted either
  EXPECT_EQ(toolkit.boxes.size(), 1u);              // only the break screen's failure
}

// The tick after a resume: the idle seconds before the suspend and the
// suspended seconds are one rest, whatever the waking input.
struct SuspendCase {
  const char* name;
  int idleBefore;         // idle ticks before the suspend
  int64_t suspended;      // seconds asleep
  bool wakingInput;       // the resume tick sees input
  int32_t secondsToBreak;  // the work countdown when it slept
  // Kept apart from workRestarted because a long enough rest restarts the work time without
  // opening a window.
  bool breakScreen;       // the resume tick opens the break screen
  bool workRestarted;
  bool microRestarted;
};

// googletest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const SuspendCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because TestWithParam would bring in ::testing::Test a second time
// beside the one from MonitorTest.
class MonitorSuspend : public MonitorTest, public ::testing::WithParamInterface<SuspendCase> {};

TEST_P(MonitorSuspend, ResumeTick) {
  const SuspendCase& c = GetParam();
  modGlobals.g_MinimumPauze = 300;
  Tick(true);
  for (int i = 0; i < c.idleBefore; ++i) Tick();
  ASSERT_EQ(monitor.m_InputCheck()->nSecondenIdle(), c.idleBefore);
  // Both countdowns are set after the idle ticks, so those ticks do not enter into the expected
  // values. Without a restart the resume tick takes one second off each, for example 1000 to 999
  // and 100 to 99.
  modGlobals.g_SecondsToBreak = c.secondsToBreak;
  modGlobals.g_SecondsToMicroBreak = 100;
  clock.suspended = c.suspended;
  Tick(c.wakingInput);
  EXPECT_EQ(breaks.pauzeShown, c.breakScreen ? 1 : 0);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, c.workRestarted ? 3600 : c.secondsToBreak - 1);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, c.microRestarted ? 300 : 99);
  if (c.workRestarted) {
    EXPECT_FALSE(window.form.topmost);
    EXPECT_EQ(window.form.State(), WindowState::Minimized);
  }
  EXPECT_EQ(breaks.microShown, 0);
  // The rest is used once: the next tick counts normally.
  Tick(true);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, (c.workRestarted ? 3600 : c.secondsToBreak - 1) - 1);
}

// The rows sit on both sides of two limits. Rest of 300 seconds, the minimum break, restarts the
// work time: 100 + 200 does, 99 + 200 does not. Rest of 16 restarts the microbreak: 5 + 11 does, 4
// + 11 does not. The rest is judged before the countdown, so three hours asleep at countdown 0
// open no window, while 100 seconds do. With no sleep, input simply wipes the 200 idle seconds.
INSTANTIATE_TEST_SUITE_P(
    Resume, MonitorSuspend,
    ::testing::Values(
        SuspendCase{"LongSleepWithTheCountdownAtZero", 0, 3 * 3600, true, 0, false, true, true},
        SuspendCase{"LongSleepWithTheCountdownBelowZero", 0, 3 * 3600, true, -2, false, true, true},
        SuspendCase{"ShortSleepWithTheCountdownAtZero", 0, 100, true, 0, true, true, true},
        SuspendCase{"IdleThenSleepMakeABreak", 200, 200, true, 1000, false, true, true},
        SuspendCase{"IdleThenSleepMakeABreakWithoutInput", 200, 200, false, 1000, false, true,
                    true},
        SuspendCase{"IdleThenSleepExactlyABreak", 100, 200, true, 1000, false, true, true},
        SuspendCase{"IdleThenSleepShortOfABreak", 99, 200, true, 1000, false, false, true},
        SuspendCase{"IdleThenSleepMakeABreakWithTheCountdownAtZero", 250, 50, true, 0, false,
                    true, true},
        SuspendCase{"SleepOfAWholeBreak", 0, 300, true, 1000, false, true, true},
        SuspendCase{"Sleep15RestartsNothing", 0, 15, true, 1000, false, false, false},
        SuspendCase{"Sleep16RestartsTheMicrobreak", 0, 16, true, 1000, false, false, true},
        SuspendCase{"IdleAndSleepMake15", 4, 11, true, 1000, false, false, false},
        SuspendCase{"IdleAndSleepMake16", 5, 11, true, 1000, false, false, true},
        SuspendCase{"IdleWithoutSleepIsWipedByInput", 200, 0, true, 1000, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two suspends in one run: the work countdown goes 1000, 999, 998 through the short one, then to
// 3600 after the long one.
TEST_F(MonitorTest, SuspendCountsAsRest) {
  modGlobals.g_SecondsToBreak = 1000;
  modGlobals.g_SecondsToMicroBreak = 100;
  Tick(true);
  clock.suspended = 20;  // more than 15 s: microbreak restart only
  Tick(true);            // the input that woke the machine
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 300);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 998);
  clock.suspended = 300;  // a whole minimum break: a natural break
  Tick(true);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
  Tick(true);  // no suspend: back to normal counting
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3599);
}

TEST_F(MonitorTest, TickFailureIsReportedAndTheNextTickRuns) {
  // Throws from the tooltip step, which comes before the work countdown is lowered, so the
  // countdown still reads 10 afterwards. The handler catches the failure and leaves the timer
  // running.
  struct ThrowingTray : FakeTray {
    bool fail = true;
    void SetTrayToolTip(const std::string& t) override {
      if (fail) throw Failure("Tray gone");
      FakeTray::SetTrayToolTip(t);
    }
  } t;
  FakeToolkit tk;
  FakeMonitorWindow w;
  Monitor m(tk, w, t, breaks, input, clock);
  m.StartStep();
  modGlobals.g_SecondsToBreak = 10;
  tk.timers[0]->Fire();
  ASSERT_EQ(tk.boxes.size(), 1u);
  EXPECT_EQ(tk.boxes[0].prompt, "frmMain.Timer: Tray gone");
  EXPECT_EQ(tk.boxes[0].style, 0);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 10);  // rest of the tick skipped
  t.fail = false;
  tk.timers[0]->Fire();
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 9);
}

TEST_F(MonitorTest, BreakRoutineFailures) {
  modGlobals.g_SecondsToBreak = 0;
  breaks.onPauze = [] { throw Failure("not enough memory"); };
  Tick(true);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "frmMain.doShowPauze: not enough memory");
  EXPECT_EQ(toolkit.boxes[0].style, 48);
  EXPECT_FALSE(timer().Enabled());  // stays stopped with period 0
  EXPECT_EQ(timer().Interval(), 0);
  // Enabling alone is not enough, since a timer with period 0 does not fire.
  timer().SetEnabled(true);  // a menu command enables it but sets no period
  EXPECT_FALSE(timer().Fire());

  // The timer is already enabled, so a period makes it run again. The work countdown is moved well
  // away from 0 to leave the microbreak as the only break due.
  timer().SetInterval(1000);
  modGlobals.g_SecondsToBreak = 100;
  modGlobals.g_SecondsToMicroBreak = 1;
  breaks.onMicro = [] { throw Failure("not enough memory"); };
  Tick(true);
  ASSERT_EQ(toolkit.boxes.size(), 2u);
  EXPECT_EQ(toolkit.boxes[1].prompt, "frmMain.doShowMicroPauzeScherm:not enough memory");
  EXPECT_EQ(toolkit.boxes[1].style, 48);
  EXPECT_FALSE(timer().Enabled());
}

}  // namespace

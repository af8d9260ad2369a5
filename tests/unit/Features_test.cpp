// Pause, warning and waiting break, driven through the monitor's tick with
// fakes; and the store that keeps them across a restart.
#include "monitor/Features.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeFeatureServices.h"
#include "fakes/FakeInput.h"
#include "fakes/FakeMonitorWindow.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "fakes/FakeTray.h"
#include "monitor/Monitor.h"
#include "monitor/modGlobals.h"
#include "settings/FeatureStore.h"
#include "settings/SettingsStore.h"

namespace {

const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";

// Stands in for the break windows. ShowPauzeModal resets next to Taken before it runs onPauze, so
// an outcome set ahead of the call is lost; a test that wants Ignored has to set it inside the
// callback.
struct Breaks : IBreakWindows {
  std::vector<BreakScreenChoices> choices;
  BreakOutcome next = BreakOutcome::Taken;
  std::function<void()> onPauze;
  int pauzeShown = 0, microShown = 0;
  BreakOutcome ShowPauzeModal(const BreakScreenChoices& c) override {
    choices.push_back(c);
    next = BreakOutcome::Taken;  // a button pressed in onPauze says otherwise
    ++pauzeShown;
    if (onPauze) onPauze();
    return next;
  }
  void ShowMicroPauzeModal() override { ++microShown; }
};

// One running monitor with its features; withFeatures false runs it bare.
struct Rig {
  // The features must be attached before StartStep so that the first tick already runs with them.
  // Values a test writes to modGlobals after building the rig replace the defaults for the ticks
  // that follow.
  explicit Rig(bool withFeatures = true) {
    window.form.SetVisible(false);
    if (withFeatures) monitor.SetFeatures(&features);
    monitor.StartStep();
  }
  // One pixel of cursor movement is what makes the tick count as activity; without it the idle
  // count grows by one. Firing the timer does not move the fake clock, so a test about clock time
  // also has to call Advance.
  void Tick(bool active = true) {
    if (active) input.cursor.x += 1;
    toolkit.timers.at(0)->Fire();
  }
  void Ticks(int n, bool active = true) {
    for (int i = 0; i < n; ++i) Tick(active);
  }
  // Moves the clock on by seconds (within the day of the fake's date).
  void Advance(int seconds) {
    // Works in seconds since midnight: 13:55:09 is 50109, and 1799 more gives 51908, which splits
    // into 14:25:08. The date is not carried, so a step past midnight would leave Hour at 24 or
    // more.
    int s = clock.now.Hour * 3600 + clock.now.Minute * 60 + clock.now.Second + seconds;
    clock.now.Hour = s / 3600;
    clock.now.Minute = s / 60 % 60;
    clock.now.Second = s % 60;
  }

  FakeToolkit toolkit;
  FakeMonitorWindow window;
  FakeTray tray;
  Breaks breaks;
  FakeInput input;
  FakeClock clock;
  FakeRegistry registry;
  FakeNotifier notifier;
  FakeFullScreenProbe probe;
  // Features and Monitor are built from the fakes above them, and members are constructed in
  // declaration order. Keep these two last, with features before monitor; destruction then runs
  // the other way and the fakes outlive their users.
  Features features{clock, registry, notifier, probe};
  Monitor monitor{toolkit, window, tray, breaks, input, clock};
};

class FeaturesTest : public ::testing::Test {
 protected:
  // The settings and both countdowns live in the global modGlobals, so whatever one test leaves
  // there would leak into the next without this reset.
  void SetUp() override { SetDefaultSettings(); }
};

// ---- everything off: the tick as it has always been -------------------------

struct Trace {
  // Holds what a run showed and counted, as full histories and not just final values. The
  // defaulted comparison covers each member, so two runs that drift apart midway and end alike
  // still differ.
  std::vector<std::string> tips, lblBreak, lblMicro, form;
  int pauze = 0, micro = 0;
  std::vector<int32_t> countdowns;
  bool operator==(const Trace&) const = default;
};

// Plays one fixed script on a new rig and returns its trace. It resets the settings itself because
// it is called several times within one test, and setUp runs after the rig has started so that its
// values are the ones the first tick sees.
Trace RunScenario(bool withFeatures, bool fullScreen, const std::function<void(Rig&)>& setUp) {
  SetDefaultSettings();
  Rig rig(withFeatures);
  rig.probe.fullScreen = fullScreen;
  std::vector<std::string> log;
  // Attached after the rig's constructor has run the start step, so the form changes made at
  // startup stay out of the trace.
  rig.window.form.log = &log;
  setUp(rig);
  Trace t;
  for (int i = 0; i < 80; ++i) {
    // Before tick 40 each third tick is idle, which keeps resetting the idle count. Tick 38 is the
    // last active one, so ticks 39 to 79 are 41 idle seconds in a row, well past the 20 that the
    // first case sets as its minimum break.
    rig.Tick(i % 3 != 0 && i < 40);  // active, then idle long enough for a natural break
    t.countdowns.push_back(modGlobals.g_SecondsToBreak);
  }
  t.tips = rig.tray.tips;
  t.lblBreak = rig.window.lblBreak_.captions;
  t.lblMicro = rig.window.lblMicro.captions;
  t.form = log;
  t.pauze = rig.breaks.pauzeShown;
  t.micro = rig.breaks.microShown;
  return t;
}

TEST_F(FeaturesTest, WithEverythingOffTheTickIsUnchanged) {
  const std::vector<std::pair<const char*, std::function<void(Rig&)>>> cases = {
      {"break and microbreaks",
       [](Rig&) {
         modGlobals.g_SecondsToBreak = 5;
         modGlobals.g_SecondsToMicroBreak = 3;
         modGlobals.g_MicroPauzeTijd = 7;
         modGlobals.g_MinimumPauze = 20;
       }},
      {"ignored break",
       [](Rig& r) {
         // The break opens on the third tick, after 2 and 1 have been counted off. The callback
         // does the work of the Ignore button: it puts the postponed time in the countdown and
         // reports Ignored.
         modGlobals.g_SecondsToBreak = 2;
         modGlobals.g_TijdTotPauze = 100;
         r.breaks.onPauze = [&r] {
           modGlobals.g_SecondsToBreak = modGlobals.g_IgnoreTime;
           r.breaks.next = BreakOutcome::Ignored;
         };
       }},
      {"warning time passes",
       [](Rig&) {
         // Starting at 35 takes the countdown through 30, where an enabled warning would fire, and
         // 120 seconds of work time is above the minute a warning needs. The flag being off is
         // what makes this run equal to the bare one.
         modGlobals.g_SecondsToBreak = 35;
         modGlobals.g_TijdTotPauze = 120;
       }},
  };
  for (const auto& [name, setUp] : cases) {
    SCOPED_TRACE(name);
    const Trace bare = RunScenario(false, false, setUp);
    // The full-screen state is only asked for when the wait is on.
    const Trace off = RunScenario(true, true, setUp);
    EXPECT_EQ(off, bare);
    // Guards against an empty comparison: two runs in which no break opened could be equal and
    // prove little.
    EXPECT_GT(bare.pauze, 0);
  }
}

// ---- the pause ---------------------------------------------------------------

TEST_F(FeaturesTest, NoBreakWindowWhilePausedAndTheIdleCountGoesOn) {
  Rig rig;
  modGlobals.g_SecondsToBreak = 3;
  modGlobals.g_SecondsToMicroBreak = 2;
  // Zero minutes means a pause without an end, which is why the texts below say "Paused" with no
  // time. Both countdowns are short enough to run out within the 20 ticks if the pause did not
  // hold them.
  rig.features.Pause(0);
  rig.monitor.ShowPauseState();
  EXPECT_EQ(rig.tray.tip, "Paused");
  EXPECT_EQ(rig.window.lblBreak_.Caption(), "Paused");
  rig.Ticks(20);
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  EXPECT_EQ(rig.breaks.microShown, 0);
  EXPECT_EQ(rig.tray.tip, "Paused");
  EXPECT_EQ(rig.window.lblBreak_.Caption(), "Paused");
  EXPECT_EQ(rig.window.lblMicro.Caption(), "Paused");
  // Idle seconds still count while paused.
  rig.Ticks(5, false);
  // The 20 active ticks kept the idle count at zero, so the five idle ones give exactly 5. The
  // caption has a leading space where a number is shown plainly and not as a time.
  EXPECT_EQ(rig.window.label1.Caption(), " 5");
  EXPECT_TRUE(rig.toolkit.timers.at(0)->Enabled());
}

TEST_F(FeaturesTest, ResumeStartsBothCountdownsFromTheirFullValues) {
  Rig rig;
  modGlobals.g_TijdTotPauze = 1200;
  modGlobals.g_MicroPauzeTijd = 240;
  modGlobals.g_SecondsToBreak = 50;
  modGlobals.g_SecondsToMicroBreak = 7;
  rig.features.Pause(60);
  rig.Ticks(3);
  rig.features.Resume();
  rig.monitor.ShowPauseState();
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 1200);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 240);
  EXPECT_EQ(rig.window.lblBreak_.Caption(), "00:20:00");
  EXPECT_EQ(rig.window.lblMicro.Caption(), "00:04:00");
  EXPECT_EQ(rig.tray.tip, "Break in: 00:20:00");
  rig.Tick();
  // The tooltip is written before the tick counts down and the label after it, so one tick shows
  // 00:20:00 in the tray and 00:19:59 in the window.
  EXPECT_EQ(rig.tray.tip, "Break in: 00:20:00");
  EXPECT_EQ(rig.window.lblBreak_.Caption(), "00:19:59");
  // Resuming also removes the stored end, otherwise the next start would load the pause again.
  EXPECT_FALSE(rig.registry.Value(kKey, kPauseUntilValue).has_value());
}

TEST_F(FeaturesTest, TimedPauseEndsByItselfAtItsEnd) {
  Rig rig;  // the fake clock stands at 13:55:09
  int menuRefreshes = 0;
  rig.features.onPauseChanged = [&] { ++menuRefreshes; };
  modGlobals.g_SecondsToBreak = 10;
  rig.features.Pause(30);
  EXPECT_EQ(menuRefreshes, 1);
  rig.Tick();
  // The end is 13:55:09 plus 30 minutes, 14:25:09, and the text drops the seconds.
  EXPECT_EQ(rig.tray.tip, "Paused until 14:25");
  // Brings the clock to 14:25:08, one second short of the end. The pause must still hold there and
  // be over at 14:25:09 exactly.
  rig.Advance(30 * 60 - 1);
  rig.Tick();
  EXPECT_EQ(rig.tray.tip, "Paused until 14:25");
  EXPECT_TRUE(rig.features.Paused());
  rig.Advance(1);
  rig.Tick();
  EXPECT_FALSE(rig.features.Paused());
  EXPECT_EQ(menuRefreshes, 2);
  EXPECT_EQ(rig.tray.tip, "Break in: 01:00:00");
  // The tick that finds the pause over restarts the countdown at 3600, shows that in the tooltip
  // and then counts down as usual. The 10 set before the pause is gone.
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3599);
  EXPECT_FALSE(rig.registry.Value(kKey, kPauseUntilValue).has_value());
}

// A pause that ends on another day names that day, in the user's date
// format (the fake clock's is day.month.year).
TEST_F(FeaturesTest, APauseEndingOnAnotherDayShowsItsDate) {
  // The date depends on the calendar day and not on the length: 120 minutes from 21:59 stay within
  // the day, while the same 120 from 23:10 end at 01:10 on the next. Exactly 24 hours ends at the
  // same time of day, so without a date the text would mislead.
  const struct {
    LocalDateTime now;
    int64_t minutes;
    const char* tip;
  } cases[] = {
      {{2026, 12, 22, 13, 10, 0}, 120, "Paused until 15:10"},
      {{2026, 12, 22, 21, 59, 0}, 120, "Paused until 23:59"},
      {{2026, 12, 22, 23, 10, 0}, 120, "Paused until 23.12.2026 01:10"},
      {{2026, 12, 22, 18, 40, 0}, 3 * 24 * 60, "Paused until 25.12.2026 18:40"},
      {{2026, 12, 31, 23, 30, 0}, 60, "Paused until 01.01.2027 00:30"},
      {{2026, 12, 22, 18, 40, 0}, 24 * 60, "Paused until 23.12.2026 18:40"},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.clock.now = c.now;
    rig.features.Pause(static_cast<int>(c.minutes));
    EXPECT_EQ(rig.features.PauseTip(), c.tip) << c.minutes << " minutes";
  }
  // A far-future end found in the store.
  Rig rig;
  rig.clock.now = {2026, 12, 22, 18, 40, 0};
  const LocalDateTime end{2100, 3, 4, 5, 6, 0};
  // The stored form is the end as decimal seconds on the clock's own scale, with the terminating
  // zero counted in the data as is usual for REG_SZ.
  rig.registry.SetValue(kKey, kPauseUntilValue, REG_SZ,
                        std::to_string(rig.clock.ToSeconds(end)) + '\0');
  rig.features.Load();
  EXPECT_EQ(rig.features.PauseTip(), "Paused until 04.03.2100 05:06");
}

TEST_F(FeaturesTest, PauseIsKeptAcrossARestart) {
  FakeClock clock;
  FakeRegistry registry;
  FakeNotifier notifier;
  FakeFullScreenProbe probe;
  {
    // The inner scope destroys this object while the registry lives on, which is how the test
    // plays a restart. Whatever the next object knows must come from the store.
    Features before(clock, registry, notifier, probe);
    before.Pause(60);
  }
  const auto stored = registry.Value(kKey, kPauseUntilValue);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, REG_SZ);
  // What is kept is the moment of the end, 60 minutes as 3600 seconds past now, and not the
  // minutes left. Time during which the program is not running therefore counts towards the pause.
  EXPECT_EQ(stored->data, std::to_string(clock.ToSeconds(clock.now) + 3600) + '\0');

  Features after(clock, registry, notifier, probe);
  after.Load();
  EXPECT_TRUE(after.Paused());
  EXPECT_EQ(after.PauseTip(), "Paused until 14:55");

  // "Until I resume" is kept the same way.
  after.Pause(0);
  // "-1" marks a pause without an end. The length of 3 takes in the terminating zero, which a
  // plain string literal would lose in the comparison.
  EXPECT_EQ(registry.Value(kKey, kPauseUntilValue)->data, std::string("-1", 3));
  Features third(clock, registry, notifier, probe);
  third.Load();
  EXPECT_TRUE(third.PausedUntilResumed());
  third.Resume();
  Features fourth(clock, registry, notifier, probe);
  fourth.Load();
  EXPECT_FALSE(fourth.Paused());
}

TEST_F(FeaturesTest, StoredPauseThatIsOverOrUnreadableIsNoPause) {
  FakeClock clock;
  const int64_t now = clock.ToSeconds(clock.now);
  // The end itself no longer belongs to the pause: a stored value equal to now is over, one second
  // later still holds. Of the negative numbers here only -1 has a meaning; -5 is treated like
  // unreadable text.
  const std::vector<std::pair<std::string, bool>> cases = {
      {std::to_string(now - 1), false},  // its end has passed
      {std::to_string(now), false},      // ends right now
      {std::to_string(now + 1), true},
      {"-1", true},
      {"0", false},
      {"", false},
      {"soon", false},
      {"12abc", false},
      {"-5", false},
  };
  for (const auto& [text, paused] : cases) {
    SCOPED_TRACE(text);
    // A new registry for each case keeps a value written or removed by one from deciding the next.
    FakeRegistry registry;
    FakeNotifier notifier;
    FakeFullScreenProbe probe;
    // These texts go in without a terminating zero, so the cases also show that reading does not
    // depend on one.
    registry.SetValue(kKey, kPauseUntilValue, REG_SZ, text);
    Features f(clock, registry, notifier, probe);
    f.Load();
    EXPECT_EQ(f.Paused(), paused);
  }
  // A passed end is forgotten in the store.
  FakeRegistry registry;
  FakeNotifier notifier;
  FakeFullScreenProbe probe;
  registry.SetValue(kKey, kPauseUntilValue, REG_SZ, std::to_string(now - 60));
  Features f(clock, registry, notifier, probe);
  f.Load();
  // Load does the removal itself; no tick or Resume has run on this object.
  EXPECT_FALSE(registry.Value(kKey, kPauseUntilValue).has_value());
}

TEST_F(FeaturesTest, FlagsAreKeptAndOffByDefault) {
  FakeClock clock;
  FakeRegistry registry;
  FakeNotifier notifier;
  FakeFullScreenProbe probe;
  Features first(clock, registry, notifier, probe);
  first.Load();
  EXPECT_FALSE(first.WarnBeforeBreak());
  EXPECT_FALSE(first.WaitForFullScreen());
  // The setters write to the store at once, with no separate save. A true flag is stored as "-1"
  // too, the same text that under the pause value means no end.
  first.SetWarnBeforeBreak(true);
  first.SetWaitForFullScreen(true);
  EXPECT_EQ(registry.Value(kKey, kWarnBeforeBreakValue)->data, std::string("-1", 3));
  Features second(clock, registry, notifier, probe);
  second.Load();
  EXPECT_TRUE(second.WarnBeforeBreak());
  EXPECT_TRUE(second.WaitForFullScreen());
  // Turning one flag off must leave the other as stored, which the third object checks after
  // loading both.
  second.SetWarnBeforeBreak(false);
  Features third(clock, registry, notifier, probe);
  third.Load();
  EXPECT_FALSE(third.WarnBeforeBreak());
  EXPECT_TRUE(third.WaitForFullScreen());
}

TEST_F(FeaturesTest, StoreWithTheNewValuesLoadsTheSixSettingsAsBefore) {
  // Values of ours in a key that held nothing else, and beside stored settings.
  for (bool withSettings : {false, true}) {
    SCOPED_TRACE(withSettings);
    FakeClock clock;
    FakeRegistry registry;
    FakeNotifier notifier;
    FakeFullScreenProbe probe;
    FakeRuntime runtime;
    // The explicit length keeps the terminating zero in the data; built from the bare literal, the
    // string would stop at four characters.
    if (withSettings) registry.SetValue(kKey, "g_TijdTotPauze", REG_SZ, std::string("1200\0", 5));
    Features f(clock, registry, notifier, probe);
    f.SetWarnBeforeBreak(true);
    f.SetWaitForFullScreen(false);
    f.Pause(0);
    // Clears what SetUp left in the globals, so the values checked below come from LoadSettings.
    // The three feature values now share the key with the settings and must neither be taken for
    // one of them nor stop the defaults from filling in.
    ResetGlobals();
    LoadSettings(registry, runtime);
    EXPECT_EQ(modGlobals.g_TijdTotPauze, withSettings ? 1200 : 3600);
    EXPECT_EQ(modGlobals.g_SecondsToBreak, withSettings ? 1200 : 3600);
    EXPECT_EQ(modGlobals.g_MinimumPauze, 300);
    EXPECT_EQ(modGlobals.g_Message, "Break!");
    EXPECT_EQ(modGlobals.g_MicroPauzeTijd, 300);
    EXPECT_EQ(modGlobals.g_IgnoreTime, 30);
    EXPECT_TRUE(modGlobals.g_MaximizeBreakScreen);
  }
}

// ---- the warning -------------------------------------------------------------

TEST_F(FeaturesTest, WarningComesOnceThirtySecondsBeforeTheBreak) {
  Rig rig;
  rig.features.SetWarnBeforeBreak(true);
  // The first three ticks see 33, 32 and 31, and the fourth sees 30 and warns. That tick leaves
  // 29, so 29 more bring the countdown to 0, and the one after them finds it at 0 and opens the
  // break.
  modGlobals.g_SecondsToBreak = 33;
  rig.Ticks(3);
  EXPECT_TRUE(rig.notifier.shown.empty());
  rig.Tick();  // tooltip "Break in: 00:00:30"
  EXPECT_EQ(rig.tray.tip, "Break in: 00:00:30");
  EXPECT_EQ(rig.notifier.shown, std::vector<std::string>{"Break in 30 seconds"});
  rig.Ticks(29);
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  rig.Tick();  // 30 ticks after the warning
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
  EXPECT_EQ(rig.notifier.shown.size(), 1u);
  // The next countdown warns again.
  modGlobals.g_SecondsToBreak = 31;
  // These ticks see 31, 30 and 29: the middle one warns and the last must not warn again.
  rig.Ticks(3);
  EXPECT_EQ(rig.notifier.shown.size(), 2u);
}

TEST_F(FeaturesTest, WhenNoWarningComes) {
  struct Case {
    const char* name;
    bool on;
    int32_t workTime;
    bool paused;
  };
  const Case cases[] = {
      {"off", false, 3600, false},
      {"work time under a minute", true, 59, false},
      {"paused", true, 3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDefaultSettings();
    Rig rig;
    rig.features.SetWarnBeforeBreak(c.on);
    if (c.paused) rig.features.Pause(0);
    modGlobals.g_TijdTotPauze = c.workTime;
    // From 40 the eleventh tick would see 30, so 45 ticks run past the warning point and, where
    // nothing is paused, past the break as well. Silence is then due to the case and not to a run
    // that stopped early.
    modGlobals.g_SecondsToBreak = 40;
    rig.Ticks(45);
    EXPECT_TRUE(rig.notifier.shown.empty());
  }
  // A minute of work time is enough.
  SetDefaultSettings();
  Rig rig;
  rig.features.SetWarnBeforeBreak(true);
  modGlobals.g_TijdTotPauze = 60;
  modGlobals.g_SecondsToBreak = 60;
  // The 31st tick from 60 is the one that sees 30. With 59 rejected above and 60 accepted here,
  // the limit is pinned from both sides.
  rig.Ticks(31);
  EXPECT_EQ(rig.notifier.shown.size(), 1u);
}

TEST_F(FeaturesTest, IgnoredBreakIsNoNewCountdownForTheWarning) {
  Rig rig;
  rig.features.SetWarnBeforeBreak(true);
  modGlobals.g_IgnoreTime = 30;
  modGlobals.g_SecondsToBreak = 31;
  rig.breaks.onPauze = [&rig] {
    modGlobals.g_SecondsToBreak = modGlobals.g_IgnoreTime;
    rig.breaks.next = BreakOutcome::Ignored;
  };
  // The warning falls on the second tick and the break on the 32nd. Ignoring it sets 30 again, but
  // that must not arm a new warning: the single one already shown has to cover the postponed break
  // too.
  rig.Ticks(32);  // warned, break shown and ignored
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
  rig.Ticks(31);  // the postponed break
  EXPECT_EQ(rig.breaks.pauzeShown, 2);
  EXPECT_EQ(rig.notifier.shown.size(), 1u);
}

// ---- the break that waits for a full-screen program --------------------------

TEST_F(FeaturesTest, BreakWaitsWhileTheActiveWindowIsFullScreen) {
  Rig rig;
  rig.features.SetWaitForFullScreen(true);
  rig.probe.fullScreen = true;
  modGlobals.g_SecondsToBreak = 2;
  modGlobals.g_MicroPauzeTijd = 5;
  modGlobals.g_SecondsToMicroBreak = 5;
  rig.Ticks(2);
  EXPECT_EQ(rig.probe.asked, 0);  // asked only once the break is due
  rig.Ticks(10);
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  EXPECT_EQ(rig.tray.tip, "Break waits for the full-screen program");
  // The countdown is held at zero while the break waits and does not run below it, so the label
  // keeps a valid time and the break stays due for the first tick that finds no full-screen
  // window.
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 0);
  EXPECT_EQ(rig.window.lblBreak_.Caption(), "00:00:00");
  EXPECT_EQ(rig.breaks.microShown, 0);  // microbreaks due meanwhile are skipped
  rig.probe.fullScreen = false;
  rig.Tick();
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
  EXPECT_FALSE(rig.features.Waiting());
}

TEST_F(FeaturesTest, WaitingBreakComesAfterAnHourAtTheLatest) {
  Rig rig;
  rig.features.SetWaitForFullScreen(true);
  rig.probe.fullScreen = true;
  modGlobals.g_SecondsToBreak = 0;
  rig.Tick();
  // The limit is measured on the clock from the tick on which the break fell due, not in ticks.
  // After 3599 seconds it still waits; at 3600 it opens although the probe still reports full
  // screen.
  rig.Advance(3599);
  rig.Tick();
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  rig.Advance(1);
  rig.Tick();
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
  // The next due break waits afresh.
  modGlobals.g_SecondsToBreak = 0;
  rig.Tick();
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
  EXPECT_TRUE(rig.features.Waiting());
}

TEST_F(FeaturesTest, SwitchingTheWaitOffLetsTheBreakCome) {
  Rig rig;
  rig.features.SetWaitForFullScreen(true);
  rig.probe.fullScreen = true;
  modGlobals.g_SecondsToBreak = 0;
  rig.Ticks(3);
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  // The probe keeps saying full screen, so it is the flag alone that frees the break on the next
  // tick.
  rig.features.SetWaitForFullScreen(false);
  rig.Tick();
  EXPECT_EQ(rig.breaks.pauzeShown, 1);
}

TEST_F(FeaturesTest, NaturalBreakWhileWaitingEndsTheWait) {
  Rig rig;
  rig.features.SetWaitForFullScreen(true);
  rig.probe.fullScreen = true;
  modGlobals.g_MinimumPauze = 10;
  modGlobals.g_SecondsToBreak = 0;
  // The tenth idle tick reaches the minimum break of 10, so the rest already taken replaces the
  // break that was waiting. The countdown restarts without a window, and the wait has to be
  // dropped with it.
  rig.Ticks(10, false);
  EXPECT_EQ(rig.breaks.pauzeShown, 0);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 3600);
  EXPECT_FALSE(rig.features.Waiting());
}

}  // namespace

// ---- the menu items ------------------------------------------------------------

#include "ui/main/FeatureMenu.h"

namespace {

// Keeps the events pointer that the menu hands over, so the test can click through it as the real
// view would, and remembers the last state it was told to show.
struct MenuView : IFeatureMenuView {
  IFeatureMenuEvents* events = nullptr;
  bool paused = false, warn = false, wait = false;
  void SetFeatureEvents(IFeatureMenuEvents* e) override { events = e; }
  void ShowPaused(bool p) override { paused = p; }
  void SetWarnChecked(bool c) override { warn = c; }
  void SetFullScreenChecked(bool c) override { wait = c; }
};

TEST_F(FeaturesTest, MenuItemsFollowThePauseAndTheChecks) {
  Rig rig;
  MenuView view;
  {
    // The inner scope ends the menu's life before the view and the features, which makes the two
    // checks after it possible: a menu that goes must take itself out of the view and clear
    // onPauseChanged, or both would call into a destroyed object.
    FeatureMenu menu(view, rig.features, rig.monitor);
    ASSERT_EQ(view.events, &menu);
    view.events->mnuPause_Click(60);
    EXPECT_TRUE(view.paused);
    // No tick has run since the click, so the click handler itself has to bring the tray and the
    // labels up to date.
    EXPECT_EQ(rig.tray.tip, "Paused until 14:55");
    EXPECT_EQ(rig.window.lblBreak_.Caption(), "Paused");
    view.events->mnuResume_Click();
    EXPECT_FALSE(view.paused);
    EXPECT_EQ(rig.tray.tip, "Break in: 01:00:00");

    // A pause that ends by itself gives the menu its pause item back.
    view.events->mnuPause_Click(30);
    rig.Advance(1800);
    // Passing the end is not enough; the pause is found to be over during a tick, which then tells
    // the menu through onPauseChanged.
    rig.Tick();
    EXPECT_FALSE(view.paused);

    view.events->mnuWarn_Click(true);
    view.events->mnuFullScreen_Click(true);
    EXPECT_TRUE(view.warn);
    EXPECT_TRUE(view.wait);
    EXPECT_TRUE(rig.features.WarnBeforeBreak());
    EXPECT_TRUE(rig.features.WaitForFullScreen());
  }
  EXPECT_EQ(view.events, nullptr);
  EXPECT_FALSE(rig.features.onPauseChanged);
}

}  // namespace

// The break choices driven through the monitor's tick and the real break
// screen handlers (on fake views): what the screen offers, how it ends, the
// countdown after it; the sounds and the lock; the store that keeps them.
#include "monitor/BreakChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeBreakViews.h"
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
#include "monitor/fnTijd.h"
#include "monitor/modGlobals.h"
#include "settings/FeatureStore.h"
#include "ui/breaks/BreakWindows.h"
#include "ui/breaks/frmPauze.h"
#include "ui/main/BreakOptionsMenu.h"

namespace {

// The key that holds the break options; the tests write to it directly to play an earlier run, and
// read it to see what was stored.
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";

struct FakeSound : ISound {
  std::vector<SoundEvent> played;
  void Play(SoundEvent e) override { played.push_back(e); }
};

// Counts each request, also one that is refused. The refusal is reported inside Lock itself,
// before it returns.
struct FakeLocker : IScreenLocker {
  int locks = 0;
  std::string refuse;  // non-empty: the desktop cannot lock, for this reason
  void Lock(std::function<void(const std::string&)> failed) override {
    ++locks;
    if (!refuse.empty()) failed(refuse);
  }
};

// What the user does at a break screen.
enum class Press { Nothing, Ignore, Postpone };

// What one break screen showed, how it ended, and the countdown the tick left.
struct Seen {
  // RunBreak fills in what the screen showed. The outcome and the countdown are known only after
  // the monitor's tick has finished, so NextBreak adds them to its copy; in breaks_ they keep
  // these starting values.
  bool ignoreShown = false, postponeShown = false;
  std::string postponeCaption;
  BreakOutcome outcome = BreakOutcome::Taken;
  int32_t countdownAfter = 0;
  bool mainWindowShown = false;
};

// One running monitor with the real break windows and the break choices
// (or without them: today's monitor).
struct Rig {
  // Puts all hooks in place before StartStep, so that the monitor has its choices and a break
  // screen finds its script from the first tick on. Passing false leaves out SetBreakChoices,
  // which gives the monitor to compare with.
  explicit Rig(bool withChoices = true) {
    window.form.SetVisible(false);
    if (withChoices) monitor.SetBreakChoices(&choices);
    monitor.onBreakEnded = [this](BreakOutcome o) { outcomes.push_back(o); };
    views.onPauzeView = [this](FakePauzeView& v) { RunBreak(v); };
    views.onMicroView = [this](FakeMicroPauzeView& v) {
      v.onShowModal = [this, &v] {
        // The newest timer belongs to the screen that is just opening. Firing it until the view is
        // unloaded, or the timer no longer fires, plays the whole microbreak inside the modal
        // call.
        FakeTimer* timer = toolkit.timers.back();
        while (v.loaded && timer->Fire()) {
        }
      };
    };
    monitor.StartStep();
  }
  // The break screen runs its ticks; on the third (the first with buttons)
  // the user presses the button the script names, whether shown or not.
  void RunBreak(FakePauzeView& v) {
    v.onShowModal = [this, &v] {
      Seen seen;
      const Press press = script.empty() ? Press::Nothing : script.front();
      if (!script.empty()) script.erase(script.begin());
      FakeTimer* timer = toolkit.timers.back();
      int tick = 0;
      while (v.loaded && timer->Fire()) {
        ++tick;
        // Collected over all ticks, since the buttons are not there from the start; a button seen
        // on any tick counts as offered.
        seen.ignoreShown = seen.ignoreShown || v.button.Visible();
        seen.postponeShown = seen.postponeShown || v.postpone.Visible();
        // The press is made even when the button is hidden. That lets the table show that such a
        // press changes nothing and the break simply runs out as taken.
        if (tick == 3 && press == Press::Ignore) v.ClickIgnore();
        if (tick == 3 && press == Press::Postpone) v.ClickPostpone();
      }
      seen.postponeCaption = v.postpone.Caption();
      seen.mainWindowShown = window.form.Visible();
      breaks_.push_back(seen);
    };
  }
  // The cursor movement is what the monitor sees as input. The clock is not advanced here; the
  // countdown goes by timer events.
  void Tick(bool active = true) {
    if (active) input.cursor.x += 1;
    toolkit.timers.at(0)->Fire();
  }
  // Ticks until a break screen has come and gone; then the countdown.
  Seen NextBreak(Press press) {
    script = {press};
    const size_t before = breaks_.size();
    for (int i = 0; i < 10000 && breaks_.size() == before; ++i) Tick();
    EXPECT_EQ(breaks_.size(), before + 1) << "no break came";
    Seen seen = breaks_.back();
    seen.outcome = outcomes.back();
    // Read after the tick that showed the break has ended, so that tick's own second is already
    // off: a postpone of 300 reads 299 here.
    seen.countdownAfter = modGlobals.g_SecondsToBreak;
    return seen;
  }
  void Set(BreakOption option) { choices.SetOption(option, true); }

  FakeToolkit toolkit;
  FakeMonitorWindow window;
  FakeTray tray;
  FakeInput input;
  FakeClock clock;
  FakeRuntime runtime;
  FakeRegistry registry;
  FakeSound sound;
  FakeLocker locker;
  FakeNotifier notifier;
  FakeBreakViewFactory views;
  // The objects from here on hold on to the fakes above, so the order of declaration matters:
  // breaks and choices need their services, and the monitor needs the break windows. The
  // constructor body runs after all members exist, so its hooks can use the lists at the end.
  BreakWindows breaks{toolkit, clock, runtime, views};
  BreakChoices choices{registry, sound, locker, notifier};
  Monitor monitor{toolkit, window, tray, breaks, input, clock};
  std::vector<Press> script;
  std::vector<Seen> breaks_;
  std::vector<BreakOutcome> outcomes;
};

class BreakChoicesTest : public ::testing::Test {
 protected:
  // The globals outlive each test and are set again here. The first break is due after 5 seconds,
  // and the microbreaks are off unless a test turns them on.
  void SetUp() override {
    SetDefaultSettings();
    modGlobals.g_MinimumPauze = 20;  // short breaks, enough ticks for the buttons
    modGlobals.g_TijdTotPauze = 100;
    modGlobals.g_SecondsToBreak = 5;
    modGlobals.g_MicroPauzeTijd = 0;
  }
};

// ---- the table of outcomes -----------------------------------------------------

struct Step {
  Press press;
  bool ignoreShown, postponeShown;
  BreakOutcome outcome;
  int32_t countdownAfter;  // after the tick that showed the break
};

struct OutcomeCase {
  const char* name;
  std::vector<BreakOption> options;
  // All steps of a case run on the same rig, so the number of postpones carries over from one
  // break to the next.
  std::vector<Step> steps;  // consecutive breaks
};

class BreakOutcomes : public BreakChoicesTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The rows fix the rule for postpones in a row: after two the button is gone, and a press on it
// leaves the break to run out. Taking that break starts the count again, so the fourth step can
// postpone once more. An Ignore in between leaves the count as it is.
TEST_P(BreakOutcomes, WhatTheScreenOffersAndTheCountdownAfter) {
  const OutcomeCase& c = GetParam();
  Rig rig;
  for (BreakOption o : c.options) rig.Set(o);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    const Seen seen = rig.NextBreak(step.press);
    SCOPED_TRACE(std::string(c.name) + ", break " + std::to_string(i + 1));
    EXPECT_EQ(seen.ignoreShown, step.ignoreShown);
    EXPECT_EQ(seen.postponeShown, step.postponeShown);
    EXPECT_EQ(seen.outcome, step.outcome);
    EXPECT_EQ(seen.countdownAfter, step.countdownAfter);
  }
}

constexpr auto T = BreakOutcome::Taken;
constexpr auto I = BreakOutcome::Ignored;
constexpr auto P = BreakOutcome::Postponed;

// Work time 100, Ignore 30, postpone 300: a taken break restarts the countdown
// at 100, an Ignore leaves 29 and a postpone 299 after the tick's own second.
INSTANTIATE_TEST_SUITE_P(
    Table, BreakOutcomes,
    ::testing::Values(
        OutcomeCase{"taken", {}, {{Press::Nothing, true, false, T, 100}}},
        OutcomeCase{"ignored", {}, {{Press::Ignore, true, false, I, 29}}},
        OutcomeCase{"postpone offered only when on", {}, {{Press::Postpone, true, false, T, 100}}},
        OutcomeCase{"postponed once",
                    {BreakOption::Postpone},
                    {{Press::Postpone, true, true, P, 299}, {Press::Nothing, true, true, T, 100}}},
        OutcomeCase{"postponed twice, then only Ignore",
                    {BreakOption::Postpone},
                    {{Press::Postpone, true, true, P, 299},
                     {Press::Postpone, true, true, P, 299},
                     {Press::Postpone, true, false, T, 100},
                     {Press::Postpone, true, true, P, 299}}},
        OutcomeCase{"an Ignore does not end the postpones in a row",
                    {BreakOption::Postpone},
                    {{Press::Postpone, true, true, P, 299},
                     {Press::Ignore, true, true, I, 29},
                     {Press::Postpone, true, true, P, 299},
                     {Press::Ignore, true, false, I, 29},
                     {Press::Nothing, true, false, T, 100}}},
        OutcomeCase{"strict",
                    {BreakOption::Strict},
                    {{Press::Ignore, false, false, T, 100}, {Press::Nothing, false, false, T, 100}}},
        OutcomeCase{"strict wins over the postpone",
                    {BreakOption::Postpone, BreakOption::Strict},
                    {{Press::Postpone, false, false, T, 100}}}),
    [](const auto& info) {
      // A test name may hold only letters, digits and underscores, so spaces and commas are
      // dropped: "postponed once" becomes "postponedonce". The names must still differ after that.
      // The cast is needed because isalnum is undefined for negative char values.
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(BreakChoicesTest, PostponeTimeFromTheStoreAndItsCaption) {
  Rig rig;
  // Stored strings carry their closing zero byte. The explicit length of 3 keeps it; without the
  // length the string would stop before the zero.
  rig.registry.SetValue(kKey, kPostponeSecondsValue, REG_SZ, std::string("45\0", 3));
  rig.registry.SetValue(kKey, kPostponeBreaksValue, REG_SZ, std::string("-1\0", 3));
  // The rig does not read the store by itself, so values written to it have no effect until this
  // call.
  rig.choices.Load();
  const Seen seen = rig.NextBreak(Press::Postpone);
  EXPECT_EQ(seen.postponeCaption, "Postpone 45 seconds");
  EXPECT_EQ(seen.countdownAfter, 44);
  // Put off for a while: the main window went back to the tray.
  EXPECT_EQ(rig.window.form.State(), WindowState::Minimized);

  // The break comes back after the postpone time.
  int ticks = 0;
  const size_t before = rig.breaks_.size();
  // The countdown stands at 44 here, one second having gone in the tick that showed the screen,
  // and the break returns on the 45th tick. The script is empty by then, so the second screen runs
  // out as taken.
  while (rig.breaks_.size() == before && ticks < 1000) {
    rig.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 45);
}

// 300 and 60 divide by 60 and give minutes, with the singular for one; 90 does not, and stays in
// seconds rather than being rounded.
TEST(PostponeCaption, MinutesWhenWholeElseSeconds) {
  EXPECT_EQ(PostponeCaption(300), "Postpone 5 minutes");
  EXPECT_EQ(PostponeCaption(60), "Postpone 1 minute");
  EXPECT_EQ(PostponeCaption(90), "Postpone 90 seconds");
}

TEST_F(BreakChoicesTest, NaturalBreakEndsThePostponesInARow) {
  Rig rig;
  rig.Set(BreakOption::Postpone);
  rig.NextBreak(Press::Postpone);
  rig.NextBreak(Press::Postpone);
  EXPECT_EQ(rig.choices.PostponesInARow(), 2);
  // Twenty ticks without input reach the minimum break set in SetUp, which is what makes it a
  // natural break. Without the reset, the next screen would no longer offer the postpone after two
  // in a row.
  for (int i = 0; i < modGlobals.g_MinimumPauze; ++i) rig.Tick(false);  // the user is away
  EXPECT_EQ(rig.choices.PostponesInARow(), 0);
  EXPECT_TRUE(rig.NextBreak(Press::Postpone).postponeShown);
}

// ---- take a break now ------------------------------------------------------------

struct NowCase {
  const char* name;
  Press press;
  BreakOutcome outcome;
  int32_t countdownAfter;
  WindowState mainWindow;  // minimized: back to the tray
};

class TakeBreakNow : public BreakChoicesTest, public ::testing::WithParamInterface<NowCase> {};

// Unlike a break that comes due, this one is not shown from a tick, so no second is taken off: the
// countdown is exactly 100, 30 or 300. It also replaces the time still left from the 70 set here.
TEST_P(TakeBreakNow, TheBreakComesAtOnceWithTheRulesAfterIt) {
  const NowCase& c = GetParam();
  Rig rig;
  rig.Set(BreakOption::Postpone);
  modGlobals.g_SecondsToBreak = 70;
  rig.Tick();
  rig.window.form.SetVisible(true);  // the user opened the main window's menu
  rig.script = {c.press};
  rig.monitor.TakeBreakNow();
  ASSERT_EQ(rig.breaks_.size(), 1u);
  EXPECT_EQ(rig.outcomes.back(), c.outcome);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, c.countdownAfter);
  // After a break taken the label holds the bare number of seconds with a space before it; after
  // an Ignore or a postpone it holds the time as fnTijd writes it.
  EXPECT_EQ(rig.window.lblBreak_.Caption(),
            c.outcome == T ? " 100" : fnTijd(c.countdownAfter));
  // Only the Ignore leaves the main window as it was; a break taken or postponed sends it back to
  // the tray, even though the user had it open.
  EXPECT_EQ(rig.window.form.State(), c.mainWindow);
  // The next tick goes on from there.
  rig.Tick();
  // Shows that the break did not disturb the timer: one tick takes one second, for example from
  // 300 to 299.
  EXPECT_EQ(modGlobals.g_SecondsToBreak, c.countdownAfter - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TakeBreakNow,
                         ::testing::Values(
                             NowCase{"taken", Press::Nothing, T, 100, WindowState::Minimized},
                             NowCase{"ignored", Press::Ignore, I, 30, WindowState::Normal},
                             NowCase{"postponed", Press::Postpone, P, 300,
                                     WindowState::Minimized}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries the three conditions one at a time, resetting each flag before the next, so that each has
// to stop the break on its own.
TEST_F(BreakChoicesTest, TakeBreakNowNotWhileABreakWindowIsOpenOrTheTimerStopped) {
  Rig rig;
  modGlobals.g_BreakScreenOpen = true;
  rig.monitor.TakeBreakNow();
  modGlobals.g_BreakScreenOpen = false;
  modGlobals.g_MicroBreakScreenOpen = true;
  rig.monitor.TakeBreakNow();
  modGlobals.g_MicroBreakScreenOpen = false;
  rig.monitor.tmrCounter().SetEnabled(false);  // the settings dialog is open
  rig.monitor.TakeBreakNow();
  EXPECT_TRUE(rig.breaks_.empty());
}

// ---- every option off: the monitor as it has always been -------------------------

struct Trace {
  std::vector<std::string> tips, lblBreak, form;
  std::vector<int32_t> countdowns;
  std::vector<bool> ignoreShown;
  // Compares all members, so the two runs must agree on every tip, caption, window event,
  // countdown and button, in the same order.
  bool operator==(const Trace&) const = default;
};

// Plays the same 300 ticks with or without the choices and returns all that could be seen. The
// globals are set here again, because the first run leaves them changed and the second has to
// start from the same values.
Trace RunScenario(bool withChoices) {
  SetDefaultSettings();
  modGlobals.g_MinimumPauze = 20;
  modGlobals.g_TijdTotPauze = 40;
  modGlobals.g_SecondsToBreak = 3;
  modGlobals.g_MicroPauzeTijd = 7;
  modGlobals.g_SecondsToMicroBreak = 7;
  Rig rig(withChoices);
  if (withChoices) rig.choices.Load();  // an empty store: every option off
  std::vector<std::string> log;
  rig.window.form.log = &log;
  // Taken, ignored, taken, ignored...; then idle for a natural break.
  for (int i = 0; i < 20; ++i) rig.script.push_back(i % 2 ? Press::Ignore : Press::Nothing);
  Trace t;
  for (int i = 0; i < 300; ++i) {
    // The last 50 ticks have no input, more than the 20 needed for a natural break, so that road
    // is compared as well.
    rig.Tick(i < 250);
    t.countdowns.push_back(modGlobals.g_SecondsToBreak);
  }
  t.tips = rig.tray.tips;
  t.lblBreak = rig.window.lblBreak_.captions;
  t.form = log;
  for (const Seen& s : rig.breaks_) t.ignoreShown.push_back(s.ignoreShown && !s.postponeShown);
  // Two runs without any break would also be equal, and the comparison would then say little.
  EXPECT_FALSE(rig.breaks_.empty());
  return t;
}

TEST_F(BreakChoicesTest, EveryOptionOffIsTheMonitorWithoutThem) {
  const Trace without = RunScenario(false);
  const Trace with = RunScenario(true);
  EXPECT_EQ(with, without);
  // And that is the plain road: Ignore leaves 29, a break taken 40.
  EXPECT_NE(std::find(without.countdowns.begin(), without.countdowns.end(), 29),
            without.countdowns.end());
}

// ---- sounds and lock -----------------------------------------------------------------

TEST_F(BreakChoicesTest, SoundsAtTheStartAndAtTheEndOfABreakTaken) {
  Rig rig;
  rig.NextBreak(Press::Nothing);
  // The first break is taken with the option off; the same rig then goes on with it on, so setting
  // an option takes effect without a restart or a Load.
  EXPECT_TRUE(rig.sound.played.empty());  // off: silence
  rig.Set(BreakOption::Sound);
  rig.NextBreak(Press::Nothing);
  EXPECT_EQ(rig.sound.played,
            (std::vector<SoundEvent>{SoundEvent::BreakStarts, SoundEvent::BreakEnds}));
  rig.sound.played.clear();
  rig.NextBreak(Press::Ignore);  // no end: the break was not had
  EXPECT_EQ(rig.sound.played, std::vector<SoundEvent>{SoundEvent::BreakStarts});
}

TEST_F(BreakChoicesTest, LockAtEachBreakAndOneWordWhenItCannot) {
  Rig rig;
  // Microbreaks every 3 seconds come between the long ones, so a lock asked for by a microbreak
  // would show up in the count.
  modGlobals.g_MicroPauzeTijd = modGlobals.g_SecondsToMicroBreak = 3;
  rig.NextBreak(Press::Nothing);
  EXPECT_EQ(rig.locker.locks, 0);
  rig.Set(BreakOption::Lock);
  rig.NextBreak(Press::Nothing);
  EXPECT_EQ(rig.locker.locks, 1);
  EXPECT_TRUE(rig.notifier.shown.empty());
  rig.locker.refuse = "no screen locker answered";
  rig.NextBreak(Press::Nothing);
  rig.NextBreak(Press::Ignore);
  // One lock while it worked and two that were refused. The refusals come at two breaks, yet the
  // user is told only once.
  EXPECT_EQ(rig.locker.locks, 3);  // microbreaks in between locked nothing
  EXPECT_EQ(rig.notifier.shown,
            std::vector<std::string>{"The screen could not be locked: no screen locker answered"});
}

// ---- the store and the menu ----------------------------------------------------------

TEST_F(BreakChoicesTest, OptionsAreKeptInTheStoreBesideTheSettings) {
  FakeRegistry registry;
  FakeSound sound;
  FakeLocker locker;
  FakeNotifier notifier;
  BreakChoices choices(registry, sound, locker, notifier);
  choices.SetOption(BreakOption::Postpone, true);
  // Switching the lock on and off again leaves a stored "0", while an option that was not touched
  // has no value at all. Load reads both as off.
  choices.SetOption(BreakOption::Lock, true);
  choices.SetOption(BreakOption::Lock, false);
  EXPECT_EQ(registry.Value(kKey, kPostponeBreaksValue)->data, std::string("-1\0", 3));
  EXPECT_EQ(registry.Value(kKey, kLockDuringBreaksValue)->data, std::string("0\0", 2));
  EXPECT_FALSE(registry.Value(kKey, kStrictBreaksValue).has_value());

  // A second object on the same registry stands for the next start of the program; what it knows
  // can only come from the store.
  BreakChoices again(registry, sound, locker, notifier);
  again.Load();
  EXPECT_TRUE(again.Option(BreakOption::Postpone));
  EXPECT_FALSE(again.Option(BreakOption::Lock));
  EXPECT_FALSE(again.Option(BreakOption::Strict));
  EXPECT_FALSE(again.Option(BreakOption::Sound));
}

// Both bounds count as valid: 10 and 3600 are kept, 9 and 3601 are not. A value out of range is
// not moved to the nearest bound but gives 300, as does text that is no number or a number too
// large for 32 bits.
TEST(BreakChoicesStore, PostponeSecondsWithinItsBounds) {
  const std::pair<std::string, int32_t> cases[] = {
      {"", 300}, {"45", 45}, {"10", 10}, {"9", 300}, {"3600", 3600}, {"3601", 300},
      {"abc", 300}, {"99999999999", 300}};
  for (const auto& [text, seconds] : cases) {
    FakeRegistry registry;
    // The empty case stores nothing, so it tests a missing value, not an empty one.
    if (!text.empty()) registry.SetValue(kKey, kPostponeSecondsValue, REG_SZ, text + '\0');
    EXPECT_EQ(LoadFeatureSettings(registry).postponeSeconds, seconds) << text;
  }
}

struct MenuView : IBreakOptionsMenuView {
  IBreakOptionsMenuEvents* events = nullptr;
  std::map<BreakOption, bool> checked;
  void SetBreakOptionsEvents(IBreakOptionsMenuEvents* e) override { events = e; }
  void SetBreakOptionChecked(BreakOption o, bool c) override { checked[o] = c; }
};

TEST_F(BreakChoicesTest, MenuShowsTheStoredOptionsAndSetsThem) {
  Rig rig;
  rig.registry.SetValue(kKey, kStrictBreaksValue, REG_SZ, std::string("-1\0", 3));
  rig.choices.Load();
  MenuView view;
  // The menu registers itself with the view and sets the check marks while it is being built, so
  // the options must be loaded before this line.
  BreakOptionsMenu menu(view, rig.choices, rig.monitor);
  ASSERT_EQ(view.events, &menu);
  // Comparing the whole map also shows that all four options were set, the ones that are off
  // included; an option left out would be missing from it.
  EXPECT_EQ(view.checked, (std::map<BreakOption, bool>{{BreakOption::Postpone, false},
                                                       {BreakOption::Strict, true},
                                                       {BreakOption::Sound, false},
                                                       {BreakOption::Lock, false}}));
  view.events->mnuBreakOption_Click(BreakOption::Sound, true);
  EXPECT_TRUE(view.checked[BreakOption::Sound]);
  EXPECT_TRUE(rig.choices.Option(BreakOption::Sound));
  // The break screen runs to its end inside this call, so its record is already there on the next
  // line.
  view.events->mnuTakeBreakNow_Click();
  EXPECT_EQ(rig.breaks_.size(), 1u);
}

}  // namespace

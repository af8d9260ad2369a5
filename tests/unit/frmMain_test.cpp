/*
 * Runs the main window against fakes and checks how it moves between the tray and the screen, how
 * it closes, and when its timer stops. SetHandlers passes the form's events to the fake window, so
 * RequestClose and Form_Activate reach frmMain as they would from a real one, and Fire on the
 * first toolkit timer plays a tick. MainWindowTest loads the form before each test, while
 * MainWindowParts leaves that out so that a failing load can be tested. Countdown and break state
 * are shared through modGlobals.
 */
#include "ui/main/frmMain.h"

#include <gtest/gtest.h>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeInput.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FakeToolkit.h"
#include "fakes/FakeTray.h"
#include "monitor/modGlobals.h"
#include "platform/Failure.h"

namespace {

struct FakeMainView : IMainView {
  FakeWindow form;
  FakeControl label1{"0", 200, 64, 65, 17}, lblBreak_{"3600", 200, 112, 73, 17},
      lblMicro{"0", 200, 88, 65, 17}, lblPauze{"0", 200, 40, 49, 17};
  IWindow& Form() override { return form; }
  IControl& Label1() override { return label1; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro; }
  IControl& lblPauzeTijd() override { return lblPauze; }
  void SetHandlers(IMainEvents* h) override { form.SetEvents(h); }
};

struct NullBreaks : IBreakWindows {
  std::vector<BreakScreenChoices> choices;
  BreakOutcome next = BreakOutcome::Taken;
  // Runs inside the modal call, so a test can act while the break is still on screen.
  std::function<void()> onPauze;
  BreakOutcome ShowPauzeModal(const BreakScreenChoices& c) override {
    choices.push_back(c);
    next = BreakOutcome::Taken;  // a button pressed in onPauze says otherwise
    if (onPauze) onPauze();
    return next;
  }
  void ShowMicroPauzeModal() override {}
};

struct RecordingDialogs : IMainDialogs {
  // Called while the dialog counts as open; whatever it throws leaves the dialog and lands in the
  // menu command that opened it.
  std::function<void()> during;
  std::vector<std::string> shown;
  void ShowInstellingen() override {
    shown.push_back("settings");
    if (during) during();
  }
  void ShowAbout() override {
    shown.push_back("about");
    if (during) during();
  }
  void ShowOefeningen() override {
    shown.push_back("tips");
    if (during) during();
  }
};

class MainWindowParts : public ::testing::Test {
 protected:
  // The form is already built when this runs, since fixture members are constructed before SetUp;
  // the reset therefore governs what the form reads later.
  void SetUp() override { ResetGlobals(); }
  // Relies on the form's timer being the first one the toolkit made; at() throws if there is none.
  FakeTimer& timer() { return *toolkit.timers.at(0); }
  void TrayClick(int32_t button = 1) { form.Tray1_MouseClick(button); }

  FakeToolkit toolkit;
  FakeMainView view;
  FakeTray tray;
  NullBreaks breaks;
  FakeInput input;
  FakeClock clock;
  RecordingDialogs dialogs;
  // Kept last because it refers to the fakes above: it is built after them and destroyed before
  // them.
  frmMain form{toolkit, view, tray, breaks, input, clock, dialogs};
};

// The window after a load with the default settings.
class MainWindowTest : public MainWindowParts {
 protected:
  void SetUp() override {
    MainWindowParts::SetUp();
    // An empty string means the load succeeded; otherwise it is the failure text. The assertion
    // below then keeps the test body from running on a half-loaded form.
    const std::string error = form.Form_Load(SetDefaultSettings);
    ASSERT_EQ(error, "");
  }
};

TEST_F(MainWindowTest, AfterStartOnlyTheTrayIconIsVisible) {
  EXPECT_TRUE(tray.visible);
  EXPECT_FALSE(view.form.Visible());
  EXPECT_EQ(view.form.State(), WindowState::Minimized);
  EXPECT_TRUE(timer().Enabled());
  EXPECT_EQ(view.lblPauze.Caption(), "0");  // not activated yet
}

TEST_F(MainWindowTest, TrayClickWithAnyButtonShowsTheWindowNormalAndTopmost) {
  for (int32_t button : {1, 2}) {
    TrayClick(button);
    EXPECT_TRUE(view.form.Visible());
    EXPECT_EQ(view.form.State(), WindowState::Normal);
    EXPECT_TRUE(view.form.topmost);
    // The activation is raised by hand here, and it is what replaces the "0" in the caption with
    // the formatted time.
    view.form.events()->Form_Activate();
    EXPECT_EQ(view.lblPauze.Caption(), "00:05:00 uur");
    form.mnuTray_Click();
    EXPECT_FALSE(view.form.Visible()) << button;
    EXPECT_FALSE(view.form.topmost);
  }
}

TEST_F(MainWindowTest, ClosingFromOutsideOnlyHidesToTheTray) {
  TrayClick();
  // False means the close was refused: the form turns it into a move to the tray, and the program
  // goes on.
  EXPECT_FALSE(view.form.RequestClose(UnloadReason::ByUser));
  EXPECT_FALSE(view.form.Visible());
  EXPECT_EQ(view.form.State(), WindowState::Minimized);
  EXPECT_TRUE(tray.visible);
  EXPECT_FALSE(toolkit.ended);
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(MainWindowTest, SessionEndUnloadsWithoutAQuestion) {
  TrayClick();
  // The same request is accepted when the session ends, and the icon must be gone before the
  // program stops.
  EXPECT_TRUE(view.form.RequestClose(UnloadReason::SessionEnds));
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_FALSE(tray.visible);
  EXPECT_EQ(tray.shows.back(), false);
  EXPECT_TRUE(toolkit.ended);
  EXPECT_EQ(toolkit.endStatus, 0);
}

TEST_F(MainWindowTest, CloseAsksForConfirmation) {
  toolkit.answers = {box::No};
  form.btnClose_Click();
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "After closing you will not be reminded for breaks! Are you sure?");
  EXPECT_EQ(toolkit.boxes[0].title, "Please confirm");
  EXPECT_EQ(toolkit.boxes[0].style, 52);
  EXPECT_TRUE(tray.visible);
  EXPECT_FALSE(toolkit.ended);
  // The closing flag may not be set by a refused question, or the form would be marked as closing
  // while it carries on.
  EXPECT_FALSE(form.m_bClosing);

  toolkit.answers = {box::Yes};
  form.btnClose_Click();
  EXPECT_TRUE(form.m_bClosing);
  EXPECT_FALSE(tray.visible);
  EXPECT_EQ(view.form.unloadCount, 1);
  EXPECT_TRUE(toolkit.ended);
  EXPECT_EQ(toolkit.endStatus, 0);
}

TEST_F(MainWindowTest, TrayClickDuringABreakOnlyMarksTheClick) {
  // With the countdown at zero, the tick fired below opens the break screen.
  modGlobals.g_SecondsToBreak = 0;
  std::vector<std::string> log;
  view.form.log = &log;
  breaks.onPauze = [&] {
    // The fake break windows do not touch this flag, so the test sets it around the click as an
    // open break screen would.
    modGlobals.g_BreakScreenOpen = true;
    const size_t before = log.size();
    TrayClick();
    // The window fake writes its operations to the log, so an unchanged size shows that the click
    // did nothing to it.
    EXPECT_EQ(log.size(), before);  // the main window is not touched
    EXPECT_TRUE(form.m_bTrayClick);
    modGlobals.g_BreakScreenOpen = false;
  };
  timer().Fire();
  // The restart after the break minimizes the window; the click keeps it shown.
  EXPECT_EQ(view.form.State(), WindowState::Minimized);
  EXPECT_TRUE(view.form.Visible());
  EXPECT_FALSE(form.m_bTrayClick);
}

// A strict break has no button: the tray icon is the way out, through
// Close and its question; without strict breaks the click only marks.
TEST_F(MainWindowTest, TrayClickDuringAStrictBreakOffersClose) {
  struct Silent : ISound {
    void Play(SoundEvent) override {}
  } sound;
  struct NoLock : IScreenLocker {
    void Lock(std::function<void(const std::string&)>) override {}
  } locker;
  struct NoWord : INotifier {
    void Notify(const std::string&) override {}
  } notifier;
  FakeRegistry registry;
  BreakChoices choices(registry, sound, locker, notifier);
  form.monitor().SetBreakChoices(&choices);
  modGlobals.g_BreakScreenOpen = true;
  // The box count runs on through the loop, so the lenient round must come first: it leaves 0
  // boxes, and the strict round brings the count to 1.
  for (const bool strict : {false, true}) {
    choices.SetOption(BreakOption::Strict, strict);
    // Answering No keeps the program running, so the same click can be tried again with Yes after
    // the loop.
    toolkit.answers = {box::No};
    TrayClick();
    EXPECT_EQ(toolkit.boxes.size(), strict ? 1u : 0u);
  }
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "After closing you will not be reminded for breaks! Are you sure?");
  EXPECT_FALSE(toolkit.ended);
  toolkit.answers = {box::Yes};
  TrayClick();
  EXPECT_TRUE(toolkit.ended);
  modGlobals.g_BreakScreenOpen = false;
}

TEST_F(MainWindowTest, MinimizedWithTheCountdownRunOutStaysVisible) {
  TrayClick();
  // With time left, the same command hides the window, as the tray click test shows; at zero it is
  // minimized but not hidden.
  modGlobals.g_SecondsToBreak = 0;
  form.mnuTray_Click();
  EXPECT_EQ(view.form.State(), WindowState::Minimized);
  EXPECT_TRUE(view.form.Visible());
}

TEST_F(MainWindowTest, SettingsAndAboutStopTheTimerWhileOpen) {
  TrayClick();
  dialogs.during = [&] {
    // These checks run while the dialog is open; looking after the command returns would find the
    // timer enabled again.
    EXPECT_FALSE(timer().Enabled());
    EXPECT_FALSE(view.form.topmost);
  };
  form.mnuInstellingen_Click();
  EXPECT_TRUE(timer().Enabled());
  form.mnuAbout_Click();
  EXPECT_TRUE(timer().Enabled());
  EXPECT_TRUE(view.form.Visible());  // topmost ended, the window stays shown
  dialogs.during = [&] { EXPECT_TRUE(timer().Enabled()); };
  form.TipsOefeningen_Click();  // the tips window leaves the timer running
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"settings", "about", "tips"}));
}

TEST_F(MainWindowTest, MenuFailuresAreReportedAndLeaveTheTimerStopped) {
  // The exception passes over the step that enables the timer again, so the timer stays stopped
  // until a later command completes.
  dialogs.during = [] { throw Failure("not enough memory"); };
  form.mnuAbout_Click();
  form.mnuInstellingen_Click();
  ASSERT_EQ(toolkit.boxes.size(), 2u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "frmMain.mnuAbout_Click: not enough memory");
  EXPECT_EQ(toolkit.boxes[0].style, 0);
  EXPECT_EQ(toolkit.boxes[1].prompt, "frmMain.mnuInstellingen_Click: not enough memory");
  EXPECT_FALSE(timer().Enabled());
  dialogs.during = nullptr;
  form.mnuAbout_Click();  // the next command enables it again
  EXPECT_TRUE(timer().Enabled());
}

TEST_F(MainWindowParts, LoadFailureIsReportedAndReturned) {
  // The settings loader throws before the tray icon is shown or the timer is enabled, so a failed
  // load leaves both off. The caller gets the bare text, while the box puts the method's name in
  // front of it.
  EXPECT_EQ(form.Form_Load([] { throw Failure(failure::FileEndsEarly); }),
            "the file ends too early");
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "frmMain.Form_load: the file ends too early");
  EXPECT_FALSE(tray.visible);
  EXPECT_FALSE(toolkit.timers[0]->Enabled());
}

}  // namespace

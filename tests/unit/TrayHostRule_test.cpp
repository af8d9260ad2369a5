/*
 * Exercises the rule that decides whether hiding the main window really hides it or leaves it
 * minimized with a taskbar entry, depending on whether a tray host is there. RuledWindow is both
 * the window the rule works on and the view it calls back, so a test's SetVisible goes into the
 * rule and comes back as ShowWindowNow. Tests set the host flag before calling HostChanged, and
 * run the stored grace callback by hand instead of waiting.
 */
#include "ui/main/TrayHostRule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes/FakeControls.h"
#include "monitor/modGlobals.h"

namespace {

// A main window whose shows and hides go through the rule, as the views' do.
struct RuledWindow : FakeWindow, ITrayHostView {
  TrayHostRule rule{*this, *this};
  bool host = true;
  bool taskbar = false;
  bool unloaded = false;
  std::function<void()> grace;  // what the single shot would run
  int graceMs = 0;

  RuledWindow() {
    // Both lambdas capture this, so a RuledWindow must stay where it was built; a copy would still
    // answer for the first object.
    rule.SetHostQuery([this] { return host; });
    rule.StartGrace([this](int ms, std::function<void()> run) {
      graceMs = ms;
      grace = std::move(run);
    });
  }
  void SetVisible(bool v) override { rule.SetVisible(v); }
  // The qualified call is needed: a plain SetVisible would go to the override above, back into the
  // rule and round again without end.
  void ShowWindowNow(bool v) override { FakeWindow::SetVisible(v); }
  void SetTaskbarEntry(bool entry) override { taskbar = entry; }
  bool WindowUnloaded() const override { return unloaded; }

  // Where the window is: "hidden", "minimized" (shown, minimized) or "normal".
  std::string Where() const {
    if (!Visible()) return "hidden";
    return State() == WindowState::Minimized ? "minimized" : "normal";
  }
};

class TrayHostRuleTest : public ::testing::Test {
 protected:
  // The break flags are global to the process, so they are cleared on both sides of a test to keep
  // one test from deciding the next.
  void SetUp() override { modGlobals = GlobalsRecord{}; }
  void TearDown() override { modGlobals = GlobalsRecord{}; }
  RuledWindow w;
};

// To tray: minimize, then hide (as the resize handler does).
void ToTray(RuledWindow& w) {
  // Minimizing comes first, so a hide that the rule holds back leaves a window that already reads
  // as "minimized".
  w.SetState(WindowState::Minimized);
  w.SetVisible(false);
}

TEST_F(TrayHostRuleTest, AHideStaysMinimizedWithATaskbarEntryOnlyWhileNoHostShowsTheIcon) {
  struct Case {
    bool host;
    const char* where;
    bool taskbar;
  } cases[] = {{true, "hidden", false}, {false, "minimized", true}};
  for (const Case& c : cases) {
    RuledWindow w;
    w.host = c.host;
    w.SetVisible(true);
    EXPECT_EQ(w.taskbar, !c.host) << "a task-bar entry on show only without a host";
    ToTray(w);
    EXPECT_EQ(w.Where(), c.where) << "host " << c.host;
    EXPECT_EQ(w.taskbar, c.taskbar) << "host " << c.host;
  }
}

TEST_F(TrayHostRuleTest, AHostThatComesTakesTheKeptWindowAndOneThatGoesGivesItBack) {
  w.host = false;
  w.SetVisible(true);
  ToTray(w);
  ASSERT_EQ(w.Where(), "minimized");

  w.host = true;
  w.rule.HostChanged(true);
  EXPECT_EQ(w.Where(), "hidden") << "into the tray that came";

  w.host = false;
  w.rule.HostChanged(false);
  EXPECT_EQ(w.Where(), "normal") << "out of the tray that went";
  EXPECT_TRUE(w.taskbar);

  // A window the user left shown stays as it is when a host comes.
  w.host = true;
  w.rule.HostChanged(true);
  EXPECT_EQ(w.Where(), "normal");
  EXPECT_FALSE(w.taskbar);
}

TEST_F(TrayHostRuleTest, AWindowThatHasUnloadedIsLeftAloneByHostsComingAndGoing) {
  w.host = false;
  w.SetVisible(true);
  ToTray(w);
  w.unloaded = true;
  w.host = true;
  w.rule.HostChanged(true);
  EXPECT_EQ(w.Where(), "minimized");
  EXPECT_TRUE(w.taskbar);

  // The host flag starts true, so this window is really hidden before it unloads; the case above
  // covers the kept, minimized one.
  RuledWindow hidden;
  ToTray(hidden);
  hidden.unloaded = true;
  hidden.host = false;
  hidden.rule.HostChanged(false);
  EXPECT_EQ(hidden.Where(), "hidden");
}

TEST_F(TrayHostRuleTest, TheGraceTimeShowsTheWindowOnlyWhenNothingElseExplainsItsAbsence) {
  struct Case {
    const char* name;
    bool host, unloaded, breakOpen, microOpen;
    const char* where;
  } cases[] = {
      {"no host", false, false, false, false, "normal"},
      {"a host came", true, false, false, false, "hidden"},
      {"ending", false, true, false, false, "hidden"},
      {"break screen open", false, false, true, false, "hidden"},
      {"microbreak open", false, false, false, true, "hidden"},
  };
  for (const Case& c : cases) {
    modGlobals = GlobalsRecord{};
    RuledWindow w;
    ToTray(w);  // hidden in the tray at the start
    ASSERT_EQ(w.graceMs, kTrayHostGraceMs);
    ASSERT_TRUE(w.grace);
    w.host = c.host;
    w.unloaded = c.unloaded;
    modGlobals.g_BreakScreenOpen = c.breakOpen;
    modGlobals.g_MicroBreakScreenOpen = c.microOpen;
    // The flags were set after the window went to the tray, so the callback has to read them now,
    // not when the grace time began.
    w.grace();
    EXPECT_EQ(w.Where(), c.where) << c.name;
    EXPECT_EQ(w.taskbar, c.where == std::string("normal")) << c.name;
  }
}

}  // namespace

// The main window's menu as the core describes it: what each item runs,
// which items show in which state, and the check items' marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/main/MainMenu.h"

namespace {

// Every handler a menu item can reach, recording what ran.
struct Recorder : IMainEvents, IFeatureMenuEvents, IBreakOptionsMenuEvents, IRecordMenuEvents {
  // Calls are kept in order as plain text with their arguments, so one comparison shows which
  // handler ran, with what value, and that nothing else ran beside it.
  std::vector<std::string> calls;
  void mnuInstellingen_Click() override { calls.push_back("settings"); }
  void TipsOefeningen_Click() override { calls.push_back("tips"); }
  void mnuAbout_Click() override { calls.push_back("about"); }
  void mnuTray_Click() override { calls.push_back("tray"); }
  void btnClose_Click() override { calls.push_back("close"); }
  void chkDisable_Click() override { calls.push_back("chkDisable"); }
  void mnuPause_Click(int minutes) override { calls.push_back("pause " + std::to_string(minutes)); }
  void mnuResume_Click() override { calls.push_back("resume"); }
  void mnuWarn_Click(bool checked) override { calls.push_back(checked ? "warn on" : "warn off"); }
  void mnuFullScreen_Click(bool checked) override {
    calls.push_back(checked ? "wait on" : "wait off");
  }
  void mnuTakeBreakNow_Click() override { calls.push_back("break now"); }
  void mnuBreakOption_Click(BreakOption option, bool checked) override {
    // The option goes in as its enumerator's number. The expected texts are built with the same
    // cast, so reordering the enumeration does not break the test.
    calls.push_back("option " + std::to_string(static_cast<int>(option)) + (checked ? " on" : " off"));
  }
  void mnuStatistics_Click() override { calls.push_back("statistics"); }
  void mnuKeepRecord_Click(bool checked) override {
    calls.push_back(checked ? "record on" : "record off");
  }
  // One object plays the four handler interfaces. Their order is main, features, break options,
  // record, and the missing-handler checks at the end of the last test rely on it.
  MainMenuHandlers All() { return {this, this, this, this}; }
};

// The items as a person sees them in a state: captions of visible items,
// "-" for a separator, a submenu's items after "caption >", "[x]" on
// checked items.
std::vector<std::string> Shown(const std::vector<MenuEntry>& entries, const MainMenuState& state) {
  std::vector<std::string> out;
  for (const MenuEntry& e : entries) {
    // A hidden entry is skipped before its kind is looked at, so a hidden submenu takes its items
    // with it. Separators are not merged, so two in a row would show up as two dashes.
    if (!MenuEntryVisible(e, state)) continue;
    if (e.kind == MenuEntry::Kind::Separator) {
      out.push_back("-");
      continue;
    }
    std::string text = e.caption;
    if (MenuEntryChecked(e, state)) text += " [x]";
    if (e.kind == MenuEntry::Kind::Submenu) {
      text += " >";
      // The submenu is rendered by the same function and joined onto its parent's line, so its
      // items obey the same state: "&Pause reminders" becomes "&Pause reminders > &30 minutes &1
      // hour" and so on.
      for (const std::string& sub : Shown(e.items, state)) text += " " + sub;
    }
    out.push_back(text);
  }
  return out;
}

// Searches depth first and returns the first entry with exactly this caption, ampersand included,
// or null. Visibility plays no part, so items hidden in the current state are found too. The
// result points into the given list and is good only as long as that list lives.
const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::string& caption) {
  for (const MenuEntry& e : entries) {
    if (e.caption == caption) return &e;
    if (const MenuEntry* sub = Find(e.items, caption)) return sub;
  }
  return nullptr;
}

}  // namespace

TEST(MainMenu, ItemsShownInEachState) {
  struct Case {
    MainMenuState state;
    std::vector<std::string> shown;
  };
  const std::string lengths = "&Pause reminders > &30 minutes &1 hour &2 hours &Until I resume";
  const std::string options =
      "Break &options > Offer to &postpone breaks by 5 minutes &Strict breaks "
      "S&ound at the start and end of a break &Lock the screen during breaks";
  const std::string optionsStrict =
      "Break &options > Offer to &postpone breaks by 5 minutes &Strict breaks [x] "
      "S&ound at the start and end of a break &Lock the screen during breaks";
  // A pause swaps the submenu of lengths for the single Resume item. In the last case Lock is
  // given as false and two other options are not given at all; both must show without a mark. The
  // tips item is absent from the three lists, although it is among the commands tested below.
  const Case cases[] = {
      {{}, {"&Settings", "&About", "-", lengths, "&Warn 30 seconds before a break",
            "&Don't interrupt full-screen programs", "-", "Take a &break now", options, "-",
            "Stat&istics", "&Keep a record of activity and breaks", "-", "&To tray", "&Close"}},
      {{.paused = true, .warn = true},
       {"&Settings", "&About", "-", "&Resume reminders", "&Warn 30 seconds before a break [x]",
        "&Don't interrupt full-screen programs", "-", "Take a &break now", options, "-",
        "Stat&istics", "&Keep a record of activity and breaks", "-", "&To tray", "&Close"}},
      {{.fullScreen = true,
        .breakOptions = {{BreakOption::Strict, true}, {BreakOption::Lock, false}},
        .keepRecord = true},
       {"&Settings", "&About", "-", lengths, "&Warn 30 seconds before a break",
        "&Don't interrupt full-screen programs [x]", "-", "Take a &break now", optionsStrict, "-",
        "Stat&istics", "&Keep a record of activity and breaks [x]", "-", "&To tray", "&Close"}},
  };
  // Compares whole lists, so an extra item, a lost separator or a changed order fails as surely as
  // a wrong caption.
  for (const Case& c : cases) EXPECT_EQ(Shown(MainMenuEntries(), c.state), c.shown);
}

TEST(MainMenu, EachItemRunsItsHandler) {
  struct Case {
    std::string caption;
    bool checked;
    std::string call;
  };
  const Case cases[] = {
      {"&Settings", false, "settings"},
      {"Tips &Anti-RSI oefeningen", false, "tips"},
      {"&About", false, "about"},
      {"&30 minutes", false, "pause 30"},
      {"&1 hour", false, "pause 60"},
      {"&2 hours", false, "pause 120"},
      {"&Until I resume", false, "pause 0"},
      {"&Resume reminders", false, "resume"},
      {"&Warn 30 seconds before a break", true, "warn on"},
      {"&Warn 30 seconds before a break", false, "warn off"},
      {"&Don't interrupt full-screen programs", true, "wait on"},
      {"&Don't interrupt full-screen programs", false, "wait off"},
      {"Take a &break now", false, "break now"},
      {"&Strict breaks", true,
       "option " + std::to_string(static_cast<int>(BreakOption::Strict)) + " on"},
      {"&Lock the screen during breaks", false,
       "option " + std::to_string(static_cast<int>(BreakOption::Lock)) + " off"},
      {"Stat&istics", false, "statistics"},
      {"&Keep a record of activity and breaks", true, "record on"},
      {"&Keep a record of activity and breaks", false, "record off"},
      {"&To tray", false, "tray"},
      {"&Close", false, "close"},
  };
  for (const Case& c : cases) {
    const MenuEntry* entry = Find(MainMenuEntries(), c.caption);
    // Stops the test here, because the entry is dereferenced two lines on.
    ASSERT_NE(entry, nullptr) << c.caption;
    // A new recorder for each case means the comparison with a one-element list also proves that
    // the item ran its handler once and no other.
    Recorder r;
    RunMenuCommand(*entry, c.checked, r.All());
    EXPECT_EQ(r.calls, std::vector<std::string>{c.call});
  }
  // Every item that runs something is one of the commands, each once, in menu order.
  std::vector<std::string> commands;
  // This list does not depend on the state: it holds the pause lengths and Resume together, though
  // the menu shows one or the other. Submenu items appear in place, and their parents and the
  // separators are left out.
  for (const MenuEntry* e : MainMenuCommands()) commands.push_back(e->caption);
  EXPECT_EQ(commands, (std::vector<std::string>{
                          "&Settings", "Tips &Anti-RSI oefeningen", "&About", "&30 minutes",
                          "&1 hour", "&2 hours", "&Until I resume", "&Resume reminders",
                          "&Warn 30 seconds before a break",
                          "&Don't interrupt full-screen programs", "Take a &break now",
                          "Offer to &postpone breaks by 5 minutes", "&Strict breaks",
                          "S&ound at the start and end of a break",
                          "&Lock the screen during breaks", "Stat&istics",
                          "&Keep a record of activity and breaks", "&To tray", "&Close"}));
  // The submenu itself and a separator run nothing; missing handlers are skipped.
  Recorder r;
  RunMenuCommand(*Find(MainMenuEntries(), "&Pause reminders"), false, r.All());
  RunMenuCommand(*Find(MainMenuEntries(), "Break &options"), false, r.All());
  RunMenuCommand(MenuEntry{}, false, r.All());
  // From here each call leaves out the one handler its item needs and supplies others. A command
  // sent to the wrong interface would therefore be recorded, and the empty list at the end shows
  // that it was dropped instead.
  RunMenuCommand(*Find(MainMenuEntries(), "&Close"), false, {nullptr, &r, &r});
  RunMenuCommand(*Find(MainMenuEntries(), "&30 minutes"), false, {&r, nullptr, &r});
  RunMenuCommand(*Find(MainMenuEntries(), "Take a &break now"), false, {&r, &r, nullptr});
  RunMenuCommand(*Find(MainMenuEntries(), "Stat&istics"), false, {&r, &r, &r, nullptr});
  EXPECT_TRUE(r.calls.empty());
}

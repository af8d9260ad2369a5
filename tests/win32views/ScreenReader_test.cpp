// The Win32 windows as a screen reader reads them (MSAA, which UI Automation
// and so Narrator read for classic windows), in a real Wine session: each
// window's role and name, then each control shown in the order the reader
// walks them, each text field named by the caption just before it, the
// break's time left and bar, the drawn pieces passed over; and where Tab goes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ReadAloud.h"
#include "adapters/win32/Win32BreakViews.h"
#include "adapters/win32/Win32DialogViews.h"
#include "adapters/win32/Win32MainView.h"
#include "adapters/win32/Win32StatisticsView.h"

namespace {

std::uintptr_t H(IWindow& w) { return dynamic_cast<Win32Window&>(w).Handle(); }

// A control as read: its role ("" where the system's proxy decides: Wine's
// names every static text and button "client"), name and value.
struct Expected {
  std::string role, name, value;
};

// What a screen reader reads, passing over what is marked invisible.
std::vector<probe::Read> Heard(IWindow& form) {
  std::vector<probe::Read> heard;
  for (const probe::Read& r : probe::ReadAloud(H(form)))
    if (!r.invisible) heard.push_back(r);
  return heard;
}

void ExpectReads(IWindow& form, const std::vector<Expected>& expected, const char* window) {
  const std::vector<probe::Read> heard = Heard(form);
  std::string seen;
  for (const probe::Read& r : heard) seen += "\n  [" + r.role + "] '" + r.name + "' " + r.value;
  ASSERT_EQ(heard.size(), expected.size()) << window << " reads as" << seen;
  EXPECT_GT(heard[0].children, 0) << window << ": its controls are the window's children";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    if (!e.role.empty()) {
      EXPECT_EQ(heard[i].role, e.role) << window << " #" << i << seen;
    }
    EXPECT_EQ(heard[i].name, e.name) << window << " #" << i << seen;
    if (!e.value.empty()) {
      EXPECT_EQ(heard[i].value, e.value) << window << " #" << i << seen;
    }
  }
}

TEST(ScreenReader, EveryWindowReadsItsControlsInOrderWithTheirNames) {
  Win32MainView main;
  main.Form().SetVisible(true);
  ExpectReads(main.Form(),
              {{"client", "RSI Tempolino", ""},
               {"", "Breaktime setting:", ""}, {"", "0", ""},
               {"", "Idle time (sec):", ""}, {"", "0", ""},
               {"", "Microbreak in:", ""}, {"", "0", ""},
               {"", "Time till next break:", ""}, {"", "3600", ""}},
              "main window");  // the tray control's picture passed over
  main.Form().SetVisible(false);

  Win32InstellingenView settings;
  settings.Form().SetVisible(true);
  settings.txtMiniBreak().SetCaption("3600");
  // Each text field is named by the caption made just before it; the lists
  // follow their captions in the same way, which the system's own list
  // reader takes as their names on Windows (Wine's names them by their text).
  ExpectReads(settings.Form(),
              {{"dialog", "Settings", ""},
               {"", "Seconds to microbreak", ""}, {"", "", ""},
               {"", "( 0 = off )", ""},
               {"", "Worktime (seconds):", ""},
               {"text", "Worktime (seconds):", "3600"},
               {"", "Minimum breaktime every worktime (seconds):", ""},
               {"text", "Minimum breaktime every worktime (seconds):", ""},
               {"", "Ignorebutton (seconds):", ""}, {"", "", ""},
               {"", "Breakmessage:", ""},
               {"text", "Breakmessage:", ""},
               {"", "Breakscreen is MAXimized", ""}, {"", "Run on system startup", ""},
               {"", "If you take breaks yourself the program will know this and start counting "
                    "from the worktime again.", ""},
               {"", "Ok", ""}},
              "settings dialog");
  settings.Form().SetVisible(false);

  Win32AboutView about;
  about.Form().SetVisible(true);
  const std::vector<probe::Read> aboutRead = Heard(about.Form());
  ASSERT_EQ(aboutRead.size(), 7u);
  EXPECT_EQ(aboutRead[0].role, "dialog");
  EXPECT_EQ(aboutRead[0].name, "About RSI Tempolino");
  for (int i : {2, 5}) {
    EXPECT_EQ(aboutRead[i].role, "link") << aboutRead[i].name;
    EXPECT_TRUE(aboutRead[i].linked) << aboutRead[i].name;
  }
  EXPECT_EQ(aboutRead[2].name.rfind("By: ", 0), 0u) << aboutRead[2].name;
  EXPECT_EQ(aboutRead[5].name.rfind("DISCLAIMER", 0), 0u) << aboutRead[5].name;
  EXPECT_EQ(aboutRead[6].name, "Ok");
  about.Form().SetVisible(false);

  Win32PauzeView pauze;
  pauze.SetCaption("Break!");
  pauze.SetVisible(true);
  ExpectReads(pauze, {{"alert", "Break!", ""},
                      {"progress bar", "Break progress", "99%"},  // 257 of 259
                      {"static text", "Clock", ""},  // the design texts are no times yet
                      {"static text", "Time left", ""},
                      {"", "Ignore (30sec)", ""}},
              "break screen, shown");
  pauze.fraPauze().SetWidth(129);
  pauze.Label1().SetCaption("00:02:30");
  pauze.lblTime().SetCaption("12:34:56");
  ExpectReads(pauze, {{"alert", "Break!", ""},
                      {"progress bar", "Break progress", "49%"},
                      {"static text", "Clock 12:34:56", ""},
                      {"static text", "Time left 00:02:30", ""},
                      {"", "Ignore (30sec)", ""}},
              "break screen, half way");
  pauze.SetVisible(false);

  Win32MicroPauzeView micro;
  micro.SetVisible(true);
  micro.fraMicroPauze().SetWidth(73);
  ExpectReads(micro, {{"alert", "Microbreak....", ""}, {"progress bar", "Microbreak", "50%"}},
              "microbreak window");  // the word's second copy passed over
  micro.SetVisible(false);
}

struct Links : IAboutEvents {
  std::vector<int> clicked;
  void Command1_Click() override {}
  void Label1_Click(int index) override { clicked.push_back(index); }
};

TEST(ScreenReader, TabGoesThroughTheControlsInReadingOrderAndReachesTheLinks) {
  Win32InstellingenView settings;
  settings.Form().SetVisible(true);
  settings.cmbMicropauzes().SetListIndex(5);
  settings.cmbIgnoreTime().SetListIndex(0);
  EXPECT_EQ(probe::TabOrder(H(settings.Form())),
            (std::vector<std::string>{"300", "Worktime (seconds):",
                                      "Minimum breaktime every worktime (seconds):", "30",
                                      "Breakmessage:", "Breakscreen is MAXimized",
                                      "Run on system startup", "Ok"}));
  settings.Form().SetVisible(false);

  Win32AboutView about;
  Links links;
  about.SetHandlers(&links);
  about.Form().SetVisible(true);
  const std::vector<std::string> order = probe::TabOrder(H(about.Form()));
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].rfind("By: ", 0), 0u) << order[0];
  EXPECT_EQ(order[1].rfind("DISCLAIMER", 0), 0u) << order[1];
  EXPECT_EQ(order[2], "Ok");
  about.SetHandlers(nullptr);
  about.Form().SetVisible(false);
}

}  // namespace

TEST(ScreenReader, StatisticsReadsItsFiguresWithTheirCaptionsAndTheChartAsText) {
  Win32StatisticsView stats;
  stats.Form().SetVisible(true);
  stats.SetFigure(StatsRow::Taken, "3");
  stats.SetFigure(StatsRow::Active, "01:20:00");
  DayFigures day;
  day.date = {2027, 1, 2};
  day.activeSeconds = 4800;
  day.breaksTaken = 3;
  stats.SetChartDays({day});
  const std::vector<probe::Read> heard = Heard(stats.Form());
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].role, "dialog");
  EXPECT_EQ(heard[0].name, "Statistics");
  std::map<std::string, probe::Read> byName;
  for (const probe::Read& r : heard) byName[r.name] = r;
  ASSERT_TRUE(byName.count("Breaks taken"));
  EXPECT_EQ(byName["Breaks taken"].role, "static text");
  EXPECT_EQ(byName["Breaks taken"].value, "3");
  EXPECT_EQ(byName["Active time"].value, "01:20:00");
  ASSERT_TRUE(byName.count("Active time and breaks per day"));
  EXPECT_EQ(byName["Active time and breaks per day"].value,
            "2027-01-2: active 01:20:00, 3 breaks taken, 0 ignored\n");
  stats.Form().SetVisible(false);
}

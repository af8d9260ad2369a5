// The Win32 windows as a person sees them, in a real Wine session (the test
// program runs inside the X session of test_wine_views.py): every text shows
// whole in the font Wine really gives, texts on the design's backgrounds
// keep their colours under a dark colour scheme, each title bar shows its
// caption whole with only its own boxes, and Enter presses a
// focused push button where it should and nowhere else.
#include "adapters/win32/Win32BreakViews.h"
#include "adapters/win32/Win32DialogViews.h"
#include "adapters/win32/Win32MainView.h"
#include "adapters/win32/Win32StatisticsView.h"
#include "adapters/win32/native/NativeWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "WindowProbe.h"

namespace {

using probe::Handle;

Handle H(IWindow& w) { return dynamic_cast<Win32Window&>(w).Handle(); }

void ExpectAllShowWhole(IWindow& form, const char* window) {
  int texts = 0;
  for (Handle c : probe::ShownControls(H(form))) {
    const std::string cls = probe::ClassOf(c);
    if ((cls != "Static" && cls != "Button") || probe::IsGroupBox(c) || probe::TextOf(c).empty())
      continue;
    ++texts;
    EXPECT_EQ(probe::WhatDoesNotFit(c), "") << window;
  }
  EXPECT_GT(texts, 0) << window;
}

TEST(Win32Views, EveryTextShowsWholeInItsControl) {
  Win32MainView main;
  // The longest texts the program writes at run time as well.
  main.lblPauzeTijd().SetCaption("00:05:00 uur");
  main.lblBreak().SetCaption("23:59:59");
  main.lblMicroPauzeTeller().SetCaption("00:10:00");
  main.Label1().SetCaption(" 86400");
  ExpectAllShowWhole(main, "main window");
  Win32InstellingenView settings;
  ExpectAllShowWhole(settings.Form(), "settings dialog");
  Win32AboutView about;
  ExpectAllShowWhole(about.Form(), "About box");
  Win32OefeningenView tips;
  ExpectAllShowWhole(tips.Form(), "exercise tips");
  Win32PauzeView pauze;
  pauze.lblTime().SetCaption("23:59");
  pauze.Label1().SetCaption("00:05:00");
  pauze.btnNegeren().SetCaption("Ignore ( 600 sec)");
  ExpectAllShowWhole(pauze, "break screen");
  Win32StatisticsView stats;
  for (int i = 0; i < kStatsRows; ++i) stats.SetFigure(static_cast<StatsRow>(i), "100:00:00");
  stats.SetNote("Recording is off: choose \"Keep a record of activity and breaks\" in the menu.");
  stats.SetRange(30);
  ExpectAllShowWhole(stats.Form(), "statistics");
}

// ---- title bars ---------------------------------------------------------------

// Each window's title bar shows the boxes its design gives and no other, and
// its caption whole between the frame, the icon and the boxes.
TEST(Win32Views, EveryCaptionShowsWholeWithItsOwnBoxes) {
  Win32MainView main;
  Win32InstellingenView settings;
  Win32AboutView about;
  Win32MicroPauzeView micro;
  struct Case {
    const char* window;
    IWindow& form;
    bool close, minimize, maximize, icon;
  };
  const Case cases[] = {
      {"main window", main, true, false, false, false},
      {"settings dialog", settings.Form(), true, true, false, true},
      {"About box", about.Form(), true, false, false, true},
      {"microbreak window", micro, true, false, false, false},
  };
  for (const Case& c : cases) {
    const probe::TitleBar bar = probe::TitleBarOf(H(c.form));
    EXPECT_TRUE(bar.caption) << c.window;
    EXPECT_EQ(bar.close, c.close) << c.window;
    EXPECT_EQ(bar.minimize, c.minimize) << c.window;
    EXPECT_EQ(bar.maximize, c.maximize) << c.window;
    EXPECT_EQ(bar.icon, c.icon) << c.window;
    EXPECT_GT(bar.textWidth, 0) << c.window;
    EXPECT_LE(bar.textWidth, bar.room) << c.window << ": \"" << c.form.Caption() << "\"";
  }
}

// ---- colours ------------------------------------------------------------------

void ExpectReadable(IWindow& form, const char* window, const std::string& exception = {}) {
  int texts = 0;
  for (Handle c : probe::ShownControls(H(form))) {
    const std::string cls = probe::ClassOf(c);
    if (cls != "Static" && cls != "Button" && cls != "Edit" && cls != "ComboBox") continue;
    if (probe::TextOf(c) == exception) continue;
    ++texts;
    const probe::Colours colours = probe::AskedColours(H(form), c);
    EXPECT_GE(probe::Contrast(colours.text, colours.back), 4.5)
        << window << ": \"" << probe::TextOf(c) << "\" " << std::hex << colours.text << " on "
        << colours.back;
  }
  EXPECT_GT(texts, 0) << window;
}

probe::Colours Asked(IWindow& form, const std::string& text) {
  const Handle c = probe::ControlWithText(H(form), text);
  EXPECT_NE(c, 0u) << text;
  return probe::AskedColours(H(form), c);
}

TEST(Win32Views, TextsStayReadableUnderADarkScheme) {
  probe::DarkScheme dark;
  Win32MainView main;
  ExpectReadable(main, "main window");
  // A label on the design's background keeps black, not the scheme's light text.
  const probe::Colours label = Asked(main, "Idle time (sec):");
  EXPECT_EQ(label.text, 0x000000);
  EXPECT_EQ(label.back, 0xFFE0C0);
  Win32InstellingenView settings;
  ExpectReadable(settings.Form(), "settings dialog");
  const probe::Colours check = Asked(settings.Form(), "Run on system startup");
  EXPECT_EQ(check.text, 0x000000);
  EXPECT_EQ(check.back, 0xC0C0C0);
  // The edit boxes are the system's: its text colour on its window colour.
  settings.txtPauzeKreet().SetCaption("Break!");
  const probe::Colours edit = Asked(settings.Form(), "Break!");
  EXPECT_EQ(edit.text, probe::SystemWindowText());
  EXPECT_EQ(edit.back, probe::SystemWindow());
  EXPECT_EQ(edit.text, 0xFFFFFF) << "the dark scheme's";
  Win32AboutView about;
  // The design's red credit line on orange is 2.5:1 under any scheme.
  ExpectReadable(about.Form(), "About box", frmAbout::LabelText(4));
  Win32OefeningenView tips;
  ExpectReadable(tips.Form(), "exercise tips");
  Win32PauzeView pauze;
  ExpectReadable(pauze, "break screen");
}

// ---- Enter --------------------------------------------------------------------

struct Clicks : IInstellingenEvents, IAboutEvents, IPauzeEvents {
  int ok = 0, about = 0, ignore = 0, closes = 0;
  std::vector<int> links;
  void btnOK_Click() override { ++ok; }
  void Command1_Click() override { ++about; }
  void Label1_Click(int index) override { links.push_back(index); }
  void btnNegeren_Click() override { ++ignore; }
  void Form_QueryUnload(bool& cancel, int) override {
    ++closes;
    cancel = true;
  }
};

TEST(Win32Views, EnterPressesTheFocusedButtonOfTheDialogsOnly) {
  Clicks clicks;
  Win32InstellingenView settings;
  settings.SetHandlers(static_cast<IInstellingenEvents*>(&clicks));
  settings.Form().SetVisible(true);
  const Handle form = H(settings.Form());
  const Handle ok = probe::ControlWithText(form, "Ok");
  ASSERT_NE(ok, 0u);
  using probe::Key;
  using probe::Press;
  Press(ok, Key::Return);
  EXPECT_EQ(clicks.ok, 1) << "Enter on the focused Ok";
  Press(ok, Key::Return, true);
  EXPECT_EQ(clicks.ok, 1) << "a held key presses once";
  Press(ok, Key::Space);
  EXPECT_EQ(clicks.ok, 2) << "Space as before";
  Press(ok, Key::Escape);
  EXPECT_EQ(clicks.ok, 2);
  EXPECT_EQ(clicks.closes, 1) << "Escape does what the close box does";
  settings.txtMiniBreak().SetCaption("3600");
  Press(probe::ControlWithText(form, "3600"), Key::Return);
  EXPECT_EQ(clicks.ok, 2) << "Enter in a text box presses nothing";
  settings.Form().SetVisible(false);

  Win32AboutView about;
  about.SetHandlers(static_cast<IAboutEvents*>(&clicks));
  about.Form().SetVisible(true);
  Press(probe::ControlWithText(H(about.Form()), "Ok"), Key::Return);
  EXPECT_EQ(clicks.about, 1) << "Enter on the About box's Ok";
  // The two links open with Enter or Space when focused, a held key once.
  Press(probe::ControlWithText(H(about.Form()), frmAbout::LabelText(1)), Key::Return);
  Press(probe::ControlWithText(H(about.Form()), frmAbout::LabelText(1)), Key::Return, true);
  Press(probe::ControlWithText(H(about.Form()), frmAbout::LabelText(4)), Key::Space);
  EXPECT_EQ(clicks.links, (std::vector<int>{1, 4}));
  EXPECT_EQ(clicks.about, 1);
  Press(probe::ControlWithText(H(about.Form()), "Ok"), Key::Escape);
  EXPECT_EQ(clicks.closes, 2) << "Escape closes the About box as its close box does";
  about.Form().SetVisible(false);

  Win32PauzeView pauze;
  pauze.SetPauzeEvents(&clicks);
  pauze.SetVisible(true);
  const Handle ignore = dynamic_cast<Win32Control&>(pauze.btnNegeren()).Handle();
  Press(ignore, Key::Return);
  EXPECT_EQ(clicks.ignore, 0) << "Enter never presses the break screen's Ignore";
  Press(ignore, Key::Space);
  EXPECT_EQ(clicks.ignore, 1) << "Space and clicks do";
  pauze.SetPauzeEvents(nullptr);
  pauze.SetVisible(false);
}

// ---- DPI ----------------------------------------------------------------------

// Shown for the end-to-end test's screenshot when it asks for time to take it.
void HoldForScreenshot(const char* what) {
  const char* hold = std::getenv("TEMPOLINO_VIEW_HOLD_MS");
  if (!hold) return;
  std::printf("HOLD %s\n", what);
  std::fflush(stdout);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(hold));
  while (std::chrono::steady_clock::now() < until) {
    native::PumpPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A combo box makes its own height from its font.
void ExpectScaled(const probe::Box& was, const probe::Box& now, const std::string& what,
                  bool height = true) {
  // 1.5 times, each edge rounded on its own.
  EXPECT_NEAR(now.left, was.left * 3 / 2, 1) << what;
  EXPECT_NEAR(now.top, was.top * 3 / 2, 1) << what;
  EXPECT_NEAR(now.width, was.width * 3 / 2, 2) << what;
  if (height) {
    EXPECT_NEAR(now.height, was.height * 3 / 2, 2) << what;
  }
}

probe::Box ScaledFrame(IWindow& form, const probe::Box& frame, int dx, int dy) {
  const int clientWidth = form.ScaleWidth(), clientHeight = form.ScaleHeight();  // at 96 dpi
  return {frame.left + dx, frame.top + dy, frame.width + clientWidth / 2,
          frame.height + clientHeight / 2};
}

TEST(Win32Views, ADpiChangeLaysTheWindowOutAgain) {
  // The session runs at 96 dots per inch; the window is told it now lies on
  // a monitor of 144 and then back.
  Win32InstellingenView settings;
  settings.Form().SetVisible(true);
  const Handle form = H(settings.Form());
  std::map<Handle, probe::Box> before;
  std::map<Handle, int> fonts;
  for (Handle c : probe::ShownControls(form)) {
    before[c] = probe::BoxOf(c);
    fonts[c] = probe::FontHeightOf(c);
  }
  // The frame the system suggests: the client area 1.5 times as large, the
  // frame around it as Wine draws it.
  const probe::Box frame = probe::BoxOf(form);
  const probe::Box suggested = ScaledFrame(settings.Form(), frame, 40, 30);
  probe::SendDpiChanged(form, 144, suggested);
  native::PumpPending();

  const probe::Box taken = probe::BoxOf(form);
  EXPECT_EQ(taken.left, suggested.left);
  EXPECT_EQ(taken.top, suggested.top);
  EXPECT_EQ(taken.width, suggested.width);
  EXPECT_EQ(taken.height, suggested.height);
  // The program reads its design geometry as before.
  EXPECT_NEAR(settings.Form().ScaleWidth(), 453, 1);
  EXPECT_NEAR(settings.Form().ScaleHeight(), 262, 1);
  for (Handle c : probe::ShownControls(form)) {
    const std::string what = probe::ClassOf(c) + " \"" + probe::TextOf(c) + "\"";
    const std::string cls = probe::ClassOf(c);
    if (cls == "Edit" || cls == "ComboBox") {
      ExpectScaled(before[c], probe::BoxOf(c), what, cls == "Edit");  // at their design boxes
      EXPECT_NEAR(probe::FontHeightOf(c), fonts[c] * 3 / 2, 1) << what;
    } else {
      // Texts fitted again: whole, in a font 1.5 times as large or smaller
      // by whole points where the box needs it.
      EXPECT_EQ(probe::WhatDoesNotFit(c), "") << what;
      EXPECT_LE(probe::FontHeightOf(c), fonts[c] * 3 / 2 + 1) << what;
      EXPECT_GT(probe::FontHeightOf(c), fonts[c]) << what;
      EXPECT_NEAR(probe::BoxOf(c).top, before[c].top * 3 / 2, 1) << what;
    }
  }
  HoldForScreenshot("Settings");

  probe::SendDpiChanged(form, 96, frame);
  native::PumpPending();
  for (Handle c : probe::ShownControls(form)) {
    const probe::Box now = probe::BoxOf(c), was = before[c];
    EXPECT_TRUE(now.left == was.left && now.top == was.top && now.width == was.width &&
                now.height == was.height)
        << probe::TextOf(c) << " back at its place: " << now.left << "," << now.top << " "
        << now.width << "x" << now.height << " was " << was.left << "," << was.top << " "
        << was.width << "x" << was.height;
    EXPECT_EQ(probe::FontHeightOf(c), fonts[c]) << probe::TextOf(c);
  }
}

TEST(Win32Views, ADpiChangeScalesTheStatisticsWindowAndItsChart) {
  Win32StatisticsView stats;
  std::vector<DayFigures> week(7);
  for (int i = 0; i < 7; ++i) {
    week[i].date = DateOfDay(DayNumber({2027, 1, 2}) - 6 + i);
    week[i].activeSeconds = 1800 * (i + 1);
    week[i].breaksTaken = i % 3;
    week[i].breaksIgnored = i == 6 ? 1 : 0;
  }
  stats.SetChartDays(week);
  stats.SetFigure(StatsRow::Active, "03:30:00");
  stats.SetRange(7);
  stats.Form().SetVisible(true);
  const Handle form = H(stats.Form());
  std::map<Handle, probe::Box> before;
  for (Handle c : probe::ShownControls(form)) before[c] = probe::BoxOf(c);
  probe::SendDpiChanged(form, 144, ScaledFrame(stats.Form(), probe::BoxOf(form), 0, 0));
  native::PumpPending();
  for (Handle c : probe::ShownControls(form)) {
    const std::string what = probe::ClassOf(c) + " \"" + probe::TextOf(c) + "\"";
    EXPECT_NEAR(probe::BoxOf(c).left, before[c].left * 3 / 2, 1) << what;
    EXPECT_NEAR(probe::BoxOf(c).top, before[c].top * 3 / 2, 1) << what;
    EXPECT_EQ(probe::WhatDoesNotFit(c), "") << what;
  }
  HoldForScreenshot("Statistics");
  stats.Form().SetVisible(false);
}

TEST(Win32Views, ADpiChangeScalesTheMainWindowAndItsTrayControl) {
  Win32MainView main;
  main.SetVisible(true);
  const Handle form = H(main);
  const Handle tray1 = main.Tray1Window().hWnd();  // a 32-bit handle, as the shell takes it
  const probe::Box tray1Before = probe::BoxOf(tray1);
  probe::SendDpiChanged(form, 144, ScaledFrame(main, probe::BoxOf(form), 0, 0));
  native::PumpPending();
  ExpectScaled(tray1Before, probe::BoxOf(tray1), "the tray control's window");
  EXPECT_NEAR(main.ScaleWidth(), 334, 1);
  EXPECT_EQ(probe::WhatDoesNotFit(probe::ControlWithText(form, "Time till next break:")), "");
  HoldForScreenshot("RSI Tempolino");
  main.SetVisible(false);
}

}  // namespace

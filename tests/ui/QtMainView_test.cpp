/*
 * Checks the main window on its own, with no core behind it: its fixed layout, its menu, and the
 * two ways in which menu state travels. A user's click goes out through an events interface, which
 * small recorder structs implement here; marks and visibility come back in through the view's
 * setters. The menu tests trigger the actions directly, so they never need to show the window. A
 * recorder has to be set before the first trigger and taken away at the end of its test, since it
 * is destroyed before the view.
 */
#include "adapters/qt/QtMainView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {
// Looks only among the client area's own children and gives null when no label there has the name.
QLabel* Label(QtMainView& v, const char* name) {
  return v.Client()->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}
}  // namespace

TEST(QtMainView, DesignLayout) {
  QtMainView view;
  EXPECT_EQ(view.Caption(), "RSI Tempolino");
  EXPECT_EQ(view.ScaleWidth(), 334);
  EXPECT_EQ(view.ScaleHeight(), 162);
  EXPECT_EQ(view.Widget()->pos(), QPoint(130, 121));
  EXPECT_EQ(view.Client()->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));

  // Geometry is x, y, width, height: rows 24 apart from y 40 to 112, descriptions at x 64 and
  // values at x 200. The values are bold except lblPauzeTijd.
  const struct {
    const char* name;
    const char* text;
    QRect geometry;
    bool bold;
  } labels[] = {
      {"Label5", "Breaktime setting:", {64, 40, 105, 17}, false},
      {"lblPauzeTijd", "0", {200, 40, 49, 17}, false},
      {"Label2", "Idle time (sec):", {64, 64, 121, 17}, false},
      {"Label1", "0", {200, 64, 65, 17}, true},
      {"Label6", "Microbreak in:", {64, 88, 121, 17}, false},
      {"lblMicroPauzeTeller", "0", {200, 88, 65, 17}, true},
      {"lblTijdTotMiniBreak", "Time till next break:", {64, 112, 121, 17}, false},
      {"lblBreak", "3600", {200, 112, 73, 17}, true},
  };
  for (const auto& l : labels) {
    QLabel* label = Label(view, l.name);
    // Ends the test at a missing label, as the checks below would dereference null.
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->text(), l.text) << l.name;
    EXPECT_EQ(label->geometry(), l.geometry) << l.name;
    EXPECT_EQ(label->font().bold(), l.bold) << l.name;
    // isHidden() tells whether the label itself was hidden; isVisible() would be false for all of
    // them while the window is not shown.
    EXPECT_FALSE(label->isHidden()) << l.name;
  }
  for (const char* hidden : {"Label4", "Label3"}) EXPECT_TRUE(Label(view, hidden)->isHidden());
  EXPECT_TRUE(view.Client()->findChild<QCheckBox*>("chkDisable")->isHidden());
  EXPECT_EQ(view.Tray1Surface()->geometry(), QRect(304, 96, 36, 36));

  // The labels the handlers write are the ones on the window (a hidden
  // window's labels get their texts when it is shown).
  view.Label1().SetCaption(" 17");
  view.lblPauzeTijd().SetCaption("00:05:00 uur");
  EXPECT_EQ(view.Label1().Caption(), " 17");
  view.Widget()->show();
  EXPECT_EQ(Label(view, "Label1")->text(), " 17");
  EXPECT_EQ(Label(view, "lblPauzeTijd")->text(), "00:05:00 uur");
  // The window is shown by now, so a caption has to reach its label without another show().
  view.lblBreak().SetCaption("00:59:59");
  EXPECT_EQ(Label(view, "lblBreak")->text(), "00:59:59");
  view.lblMicroPauzeTeller().SetCaption("00:04:59");
  EXPECT_EQ(Label(view, "lblMicroPauzeTeller")->text(), "00:04:59");
  view.Widget()->hide();
}

TEST(QtMainView, OneMenuWithItsItemsAndTheHiddenTips) {
  QtMainView view;
  auto* bar = view.Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Ends the test unless there is exactly one menu, so that [0] below is valid.
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Menu");
  QMenu* menu = bar->actions()[0]->menu();
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  // Separators are actions without a text, hence the empty strings, and a hidden item is still
  // listed, hence the Tips entry. The extra parentheses keep the commas between the braces from
  // splitting the macro's arguments.
  EXPECT_EQ(texts, (QStringList{"&Settings", "Tips &Anti-RSI oefeningen", "&About", "",
                                "&Pause reminders", "&Resume reminders",
                                "&Warn 30 seconds before a break",
                                "&Don't interrupt full-screen programs", "",
                                "Take a &break now", "Break &options", "", "Stat&istics",
                                "&Keep a record of activity and breaks", "", "&To tray",
                                "&Close"}));
  // An action's visibility is a flag of its own, so it can be checked although the window is not
  // shown.
  EXPECT_FALSE(view.TipsOefeningenItem()->isVisible());
  EXPECT_TRUE(menu->actions()[0]->isVisible());
}

TEST(QtMainView, PauseItemsAndCheckItems) {
  QtMainView view;
  QStringList lengths;
  for (QAction* a : view.PauseItem()->menu()->actions()) lengths << a->text();
  EXPECT_EQ(lengths, (QStringList{"&30 minutes", "&1 hour", "&2 hours", "&Until I resume"}));
  EXPECT_TRUE(view.PauseItem()->isVisible());
  EXPECT_FALSE(view.ResumeItem()->isVisible());
  EXPECT_TRUE(view.WarnItem()->isCheckable());
  EXPECT_FALSE(view.WarnItem()->isChecked());
  EXPECT_TRUE(view.FullScreenItem()->isCheckable());
  EXPECT_FALSE(view.FullScreenItem()->isChecked());

  struct Events : IFeatureMenuEvents {
    std::vector<int> pauses;
    int resumes = 0;
    std::vector<bool> warns, waits;
    void mnuPause_Click(int minutes) override { pauses.push_back(minutes); }
    void mnuResume_Click() override { ++resumes; }
    void mnuWarn_Click(bool c) override { warns.push_back(c); }
    void mnuFullScreen_Click(bool c) override { waits.push_back(c); }
  } events;
  view.SetFeatureEvents(&events);
  for (QAction* a : view.PauseItem()->menu()->actions()) a->trigger();
  EXPECT_EQ(events.pauses, (std::vector<int>{30, 60, 120, 0}));
  // The test plays the core's part here: the view is told of the pause and swaps the Pause item
  // for Resume.
  view.ShowPaused(true);
  EXPECT_FALSE(view.PauseItem()->isVisible());
  EXPECT_TRUE(view.ResumeItem()->isVisible());
  view.ResumeItem()->trigger();
  EXPECT_EQ(events.resumes, 1);
  // trigger() on a check item flips its mark before reporting, so the event carries the new state:
  // one click gives true, two give true and then false.
  view.WarnItem()->trigger();
  view.FullScreenItem()->trigger();
  view.FullScreenItem()->trigger();
  EXPECT_EQ(events.warns, std::vector<bool>{true});
  EXPECT_EQ(events.waits, (std::vector<bool>{true, false}));
  // The click above left the mark on, so this shows that the setter takes it off.
  view.SetWarnChecked(false);
  EXPECT_FALSE(view.WarnItem()->isChecked());
  // events is declared after view and so destroyed first; the view must not be left with a pointer
  // to it.
  view.SetFeatureEvents(nullptr);
}

// "Break options" holds one check item per option; each click says which
// option and the new state, and the core's marks are shown.
TEST(QtMainView, BreakOptionsSubmenuOfCheckItems) {
  QtMainView view;
  QMenu* options = view.Widget()->findChild<QMenu*>("mnuBreakOptions");
  ASSERT_NE(options, nullptr);
  QStringList texts;
  // The order matters below, where items are taken by position: 0 is postpone, 1 strict, 2 sound,
  // 3 lock.
  for (QAction* a : options->actions()) {
    texts << a->text();
    EXPECT_TRUE(a->isCheckable());
    EXPECT_FALSE(a->isChecked());
  }
  EXPECT_EQ(texts, (QStringList{"Offer to &postpone breaks by 5 minutes", "&Strict breaks",
                                "S&ound at the start and end of a break",
                                "&Lock the screen during breaks"}));

  struct Events : IBreakOptionsMenuEvents {
    int now = 0;
    std::vector<std::pair<BreakOption, bool>> clicks;
    void mnuTakeBreakNow_Click() override { ++now; }
    void mnuBreakOption_Click(BreakOption o, bool c) override { clicks.emplace_back(o, c); }
  } events;
  view.SetBreakOptionsEvents(&events);
  view.Widget()->findChild<QAction*>("mnuTakeBreakNow")->trigger();
  EXPECT_EQ(events.now, 1);
  // Four clicks turn the options on in menu order; the fifth, on strict again, turns it off and
  // gives the last expected pair.
  for (QAction* a : options->actions()) a->trigger();
  options->actions()[1]->trigger();
  const std::vector<std::pair<BreakOption, bool>> expected = {
      {BreakOption::Postpone, true}, {BreakOption::Strict, true}, {BreakOption::Sound, true},
      {BreakOption::Lock, true}, {BreakOption::Strict, false}};
  EXPECT_EQ(events.clicks, expected);
  // Lock is on from its click and has to go off; postpone is on already and has to stay on.
  view.SetBreakOptionChecked(BreakOption::Lock, false);
  view.SetBreakOptionChecked(BreakOption::Postpone, true);
  EXPECT_FALSE(options->actions()[3]->isChecked());
  EXPECT_TRUE(options->actions()[0]->isChecked());
  view.SetBreakOptionsEvents(nullptr);
}

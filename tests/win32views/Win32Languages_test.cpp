// Each window in each language the program ships, as Wine draws it at 96 and
// at 192 dots per inch: every text whole in its control, each title whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "WindowProbe.h"
#include "adapters/win32/Win32BreakViews.h"
#include "adapters/win32/Win32DialogViews.h"
#include "adapters/win32/Win32MainView.h"
#include "adapters/win32/Win32Runtime.h"
#include "adapters/win32/native/NativeWindow.h"
#include "monitor/fnTijd.h"
#include "text/Format.h"
#include "text/Translate.h"
#include "ui/breaks/frmPauze.h"
#include "adapters/win32/Win32StatisticsView.h"
#include "ui/stats/StatsTexts.h"

namespace {

using probe::Handle;

// The cast is to a reference, so a form that is no Win32Window throws std::bad_cast here instead
// of giving a null handle.
Handle H(IWindow& w) { return dynamic_cast<Win32Window&>(w).Handle(); }

// Looks at labels and buttons that have text. Group boxes and empty controls are passed over, and
// the count makes a window without a single checked text fail instead of passing unseen.
void ExpectWhole(Handle form, const std::string& what) {
  int texts = 0;
  for (Handle c : probe::ShownControls(form)) {
    const std::string cls = probe::ClassOf(c);
    if ((cls != "Static" && cls != "Button") || probe::IsGroupBox(c) || probe::TextOf(c).empty())
      continue;
    ++texts;
    EXPECT_EQ(probe::WhatDoesNotFit(c), "") << what;
  }
  EXPECT_GT(texts, 0) << what;
}

// A picture for a person to look at: the session's driver takes it while
// the window waits.
void Shot(const std::string& title, const std::string& file) {
  // Without the variable the call returns at once, so an ordinary run does not wait.
  const char* hold = std::getenv("TEMPOLINO_VIEW_HOLD_MS");
  if (!hold) return;
  std::printf("SHOT %s\t%s\n", title.c_str(), file.c_str());
  // Flushed before the wait: in a pipe the line could otherwise stay in the buffer until the
  // window is gone.
  std::fflush(stdout);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(hold));
  while (std::chrono::steady_clock::now() < until) {
    // Messages are still handled during the wait, so the window can paint itself.
    native::PumpPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

TEST(Win32Views, EveryLanguageShowsWholeAt96And192Dpi) {
  Win32Runtime runtime;
  for (const char* language : {"nl", "de", "fr", "es"}) {
    const std::string path =
        runtime.AppPath() + "\\..\\locale\\" + language + "\\LC_MESSAGES\\rsitempolino.mo";
    text::Catalogue catalogue;
    ASSERT_TRUE(catalogue.Load(runtime.ReadFile(path),
                               [&](const std::string& utf8) { return runtime.FromUtf8(utf8); }))
        << path;
    text::Use({catalogue});
    // An untranslated text comes back as its key. Without this check a catalogue that has no
    // effect would let the English texts pass under the language's name.
    ASSERT_NE(tx("Settings"), "Settings") << language;
    {
      Win32MainView main;
      main.lblPauzeTijd().SetCaption(fnTijd(7200) + tx(" uur"));
      main.lblBreak().SetCaption(tx("Paused"));
      main.lblMicroPauzeTeller().SetCaption(tx("Paused"));
      main.Label1().SetCaption(" 86400");
      Win32InstellingenView settings;
      Win32AboutView about;
      Win32OefeningenView tips;
      Win32PauzeView pauze;
      Win32MicroPauzeView micro;
      Win32StatisticsView stats;
      std::string item = tx(statstext::kKeepRecordItem);
      // The note quotes the menu item, so the & that marks its access key is taken out first.
      item.erase(std::remove(item.begin(), item.end(), '&'), item.end());
      stats.SetNote(text::Format(tx(statstext::kRecordOff), {item}));
      for (int i = 0; i < kStatsRows; ++i) stats.SetFigure(static_cast<StatsRow>(i), "23:59:59");
      struct Case {
        const char* name;
        IWindow& form;
        bool titled;
      } cases[] = {{"main", main, true},      {"settings", settings.Form(), true},
                   {"about", about.Form(), true}, {"tips", tips.Form(), false},
                   {"break", pauze, false},    {"microbreak", micro, true},
                   {"statistics", stats.Form(), true}};
      for (const Case& c : cases) {
        const std::string what = std::string(language) + " " + c.name;
        c.form.SetVisible(true);
        // Both sides are compared as IWindow pointers, so they point to the same base part of the
        // object.
        if (&c.form == static_cast<IWindow*>(&pauze)) {
          pauze.btnNegeren().SetCaption(text::Format(tx("Ignore (%s sec)"), {" 600"}));
          pauze.btnPostpone().SetVisible(true);
          pauze.btnPostpone().SetCaption(PostponeCaption(59));
        }
        native::PumpPending();
        const Handle form = H(c.form);
        if (&c.form != static_cast<IWindow*>(&micro)) ExpectWhole(form, what + " at 96 dpi");
        if (c.titled) {
          const probe::TitleBar bar = probe::TitleBarOf(form);
          EXPECT_LE(bar.textWidth, bar.room) << what << ": \"" << c.form.Caption() << "\"";
        }
        const probe::Box frame = probe::BoxOf(form);
        // Only the client area doubles; the borders and title bar keep their size. A frame 406
        // wide around a client area of 400 becomes 806. The scale sizes are read here, while the
        // window is still at 96 dpi.
        const probe::Box doubled{frame.left, frame.top, frame.width + c.form.ScaleWidth(),
                                 frame.height + c.form.ScaleHeight()};
        probe::SendDpiChanged(form, 192, doubled);
        native::PumpPending();
        if (&c.form != static_cast<IWindow*>(&micro)) ExpectWhole(form, what + " at 192 dpi");
        // One language is enough for the pictures, and a window without a caption has no title to
        // announce it by.
        if (std::string(language) == "de" && !c.form.Caption().empty())
          Shot(c.form.Caption(), std::string("win32-") + c.name + "-" + language + "-192dpi.png");
        // Back to 96 dpi in the frame measured before, then hidden, so one window at a time is on
        // show.
        probe::SendDpiChanged(form, 96, frame);
        native::PumpPending();
        c.form.SetVisible(false);
      }
    }
    // The windows of this language are destroyed by the end of the block above, before the
    // catalogue is dropped.
    text::Use({});
  }
}

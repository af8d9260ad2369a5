#include "ui/breaks/frmPauze.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "monitor/fnTijd.h"
#include "monitor/modGlobals.h"
#include "platform/Failure.h"
#include "platform/MsgBox.h"
#include "platform/User32.h"
#include "ui/breaks/BreakLayout.h"
#include "text/Translate.h"
#include "text/Format.h"
#include "settings/BreakMessage.h"

namespace {
constexpr unsigned kKeepPlace = SWP_NOMOVE | SWP_NOSIZE;
// The postpone button beside Ignore in the full-screen layout: this far to
// its right, as large as Ignore where the screen has room.
constexpr int kPostponeGap = 20;
constexpr int kPostponeNarrowest = 100;
}  // namespace

std::string PostponeCaption(int32_t seconds) {
  if (seconds % 60 != 0) {
    const auto n = static_cast<unsigned long>(seconds);
    return text::Format(ntx("Postpone %d second", "Postpone %d seconds", n), {std::to_string(seconds)});
  }
  const int32_t minutes = seconds / 60;
  return text::Format(ntx("Postpone %d minute", "Postpone %d minutes", static_cast<unsigned long>(minutes)),
                      {std::to_string(minutes)});
}

frmPauze::frmPauze(IPauzeView& view, IToolkit& toolkit, IClock& clock, ICoverWindows* covers,
                   const BreakScreenChoices& choices)
    : view_(view), toolkit_(toolkit), clock_(clock), covers_(covers), choices_(choices) {
  tmrPauze_ = toolkit_.CreateTimer(1000, true, [this] { tmrPauze_Timer(); });
  view_.SetPauzeEvents(this);
}

frmPauze::~frmPauze() {
  view_.SetPauzeEvents(nullptr);
  if (covers_) covers_->Uncover();  // no cover outlives its break screen
}

void frmPauze::Form_Load() {
  m_nElapsed = 0;
  modGlobals.g_BreakScreenOpen = true;
}

void frmPauze::Form_Activate() {
  try {
    const GlobalsRecord& g = modGlobals;
    tmrPauze_->SetInterval(1000);
    view_.SetVisible(true);
    view_.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    view_.btnNegeren().SetVisible(false);
    view_.btnPostpone().SetVisible(false);
    view_.SetCaption(ShownBreakMessage(g.g_Message));
    view_.btnNegeren().SetCaption(text::Format(tx("Ignore (%s sec)"), {SignPosition(g.g_IgnoreTime)}));
    if (choices_.postpone) view_.btnPostpone().SetCaption(PostponeCaption(choices_.postponeSeconds));
    if (g.g_MaximizeBreakScreen) FullScreenLayout();
    toolkit_.RunPendingEvents();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmPauze.Activate: ") + e.what(), box::OkOnly);
  }
}

// Covers the screen that holds the cursor. Each step reads what the steps
// before it set; sizes not set here are the controls' design sizes.
void frmPauze::FullScreenLayout() {
  const ScreenRect screen = toolkit_.Screen();
  IPauzeView& me = view_;
  IControl& bar = view_.fraPauze();
  IControl& frame = view_.fraPlaceHolder();
  IControl& button = view_.btnNegeren();
  IControl& label = view_.Label1();
  IControl& time = view_.lblTime();

  me.SetWidth(screen.Width);
  me.SetHeight(screen.Height);
  me.SetLeft(screen.Left);
  me.SetTop(screen.Top);
  bar.SetWidth(me.Width() - 20);
  bar.SetHeight(25);
  bar.SetTop(HalfDown(me.Height()));
  // The window's left edge on its own screen: controls sit in the client area.
  bar.SetLeft(10 + (me.Left() - screen.Left));
  frame.SetWidth(4 + bar.Width());
  frame.SetHeight(4 + bar.Height());
  frame.SetTop(bar.Top() - 2);
  frame.SetLeft(bar.Left() - 1);
  button.SetTop(bar.Height() + bar.Top() + 8);
  button.SetHeight(200);
  button.SetWidth(300);
  button.SetLeft(HalfDown(bar.Width() - button.Width()));
  label.SetTop(bar.Top() - bar.Height() - 10);
  label.SetLeft(HalfDown(me.Width()) - HalfDown(label.Width()));
  time.SetTop(bar.Top() - bar.Height() - 100);
  time.SetLeft(HalfDown(me.Width()) - HalfDown(time.Width()));
  if (choices_.postpone) {
    // Beside Ignore on its right, on the same line; nothing else moves.
    IControl& postpone = view_.btnPostpone();
    postpone.SetTop(button.Top());
    postpone.SetHeight(button.Height());
    postpone.SetLeft(button.Left() + button.Width() + kPostponeGap);
    const int room = me.Width() - 10 - postpone.Left();
    postpone.SetWidth(std::max(kPostponeNarrowest, std::min(button.Width(), room)));
  }
  // The other monitors get plain covers, so the break is seen on every one.
  if (covers_) covers_->CoverAllBut(screen);
}

void frmPauze::tmrPauze_Timer() {
  try {
    const GlobalsRecord& g = modGlobals;
    m_nElapsed += 1;
    const int64_t remaining64 = int64_t{g.g_MinimumPauze} - m_nElapsed;
    if (remaining64 < std::numeric_limits<int32_t>::min()) throw Failure(tx(failure::OutOfRange));
    const int32_t remaining = static_cast<int32_t>(remaining64);

    // The bar shrinks towards its left edge; a minimum break of 0 has no
    // fraction to draw, and its one tick shows the bar gone.
    const int placeHolder = view_.fraPlaceHolder().Width();
    int barWidth = 0;
    if (g.g_MinimumPauze != 0) {
      const double passed = static_cast<double>(m_nElapsed) / g.g_MinimumPauze;
      barWidth = placeHolder - static_cast<int>(std::floor(passed * placeHolder));
    }
    view_.fraPauze().SetWidth(barWidth);
    view_.Label1().SetCaption(fnTijd(remaining));
    view_.lblTime().SetCaption(ClockText(clock_.Now()));
    view_.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);

    if (remaining > 0) {
      if (m_nElapsed > 2) {
        // A strict break offers no way out; the postpone only when asked.
        if (choices_.ignore) view_.btnNegeren().SetVisible(true);
        if (choices_.postpone) view_.btnPostpone().SetVisible(true);
      }
      toolkit_.RunPendingEvents();
    } else {
      tmrPauze_->SetInterval(0);
      view_.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
      toolkit_.RunPendingEvents();
      Close();  // an Ignore handled just now has closed it already
    }
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmPauze.Timer: ") + e.what(), box::Exclamation);
  }
}

void frmPauze::btnNegeren_Click() {
  try {
    if (!choices_.ignore) return;  // a strict break cannot be ignored
    modGlobals.g_SecondsToBreak = modGlobals.g_IgnoreTime;
    outcome_ = BreakOutcome::Ignored;
    Close();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmPauze.btnNegeren: ") + e.what(), box::Exclamation);
  }
}

void frmPauze::btnPostpone_Click() {
  try {
    if (!choices_.postpone) return;
    modGlobals.g_SecondsToBreak = choices_.postponeSeconds;
    outcome_ = BreakOutcome::Postponed;
    Close();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmPauze.btnPostpone: ") + e.what(), box::Exclamation);
  }
}

void frmPauze::Form_Unload() {
  modGlobals.g_BreakScreenOpen = false;
  if (covers_) covers_->Uncover();
  unloaded_ = true;
  tmrPauze_->SetEnabled(false);  // the window's timer goes with the window
}

void frmPauze::Close() {
  if (!unloaded_) view_.Unload();
}

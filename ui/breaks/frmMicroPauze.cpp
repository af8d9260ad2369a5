/*
 * Runs one microbreak: loading draws a random length, activation places the window on top, and
 * each tick widens the bar until the time is up. The open flag in modGlobals is set on load and
 * cleared on unload. Form_Load has to run before the first tick, because a remaining count of 0
 * closes the window.
 */
#include "ui/breaks/frmMicroPauze.h"

#include <cmath>
#include <exception>
#include <string>

#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"
#include "platform/User32.h"
#include "ui/breaks/BreakLayout.h"

frmMicroPauze::frmMicroPauze(IMicroPauzeView& view, IToolkit& toolkit, IRuntime& runtime)
    : view_(view), toolkit_(toolkit), runtime_(runtime) {
  tmrMicroPauze_ = toolkit_.CreateTimer(1000, true, [this] { tmrMicroPauze_Timer(); });
  view_.SetEvents(this);
}

frmMicroPauze::~frmMicroPauze() { view_.SetEvents(nullptr); }

void frmMicroPauze::Form_Load() {
  try {
    modGlobals.g_MicroBreakScreenOpen = true;
    const double r = runtime_.Rnd();
    // With a draw from 0 up to but not including 1, this gives 6 to 11: 0.5 gives 3 + 6 = 9.
    m_nTotal = static_cast<int32_t>(std::floor(r * 6)) + 6;
    m_nRemaining = m_nTotal;
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMicroPauze.FormLoad: ") + e.what(), box::Exclamation);
  }
}

// The window's top-left corner goes to the centre of the screen holding the
// cursor, rounded up; the window's own size plays no part.
void frmMicroPauze::Form_Activate() {
  try {
    const ScreenRect screen = toolkit_.Screen();
    view_.SetTop(screen.Top + screen.Height - HalfDown(screen.Height));
    view_.SetLeft(screen.Left + screen.Width - HalfDown(screen.Width));
    toolkit_.RunPendingEvents();
    view_.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    view_.SetVisible(true);
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMicroPauze.Activate: ") + e.what(), box::Exclamation);
  }
}

void frmMicroPauze::tmrMicroPauze_Timer() {
  try {
    // Tested before the countdown, so the full bar stays for one more tick: a length of 6 closes
    // on the seventh. It also keeps a total of 0 from reaching the division below.
    if (m_nRemaining <= 0 || modGlobals.g_SecondsToBreak <= 0) {
      Close();
      return;
    }
    m_nRemaining -= 1;
    const int back = view_.fraMicroPauzeBack().Width();
    const double left = static_cast<double>(m_nRemaining) / m_nTotal;
    // With a background of 200, a total of 8 and 5 remaining, 125 is taken off and the bar is 75
    // wide.
    view_.fraMicroPauze().SetWidth(back - static_cast<int>(std::floor(left * back)));
    view_.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMicroPauze.Timer: ") + e.what(), box::Exclamation);
  }
}

void frmMicroPauze::Form_Unload() {
  modGlobals.g_MicroBreakScreenOpen = false;
  unloaded_ = true;
  tmrMicroPauze_->SetEnabled(false);  // the window's timer goes with the window
}

void frmMicroPauze::Close() {
  if (!unloaded_) view_.Unload();
}

/*
 * Handles the main window's events around the monitor it owns: minimizing hides the window, a tray
 * click brings it back, and an attempt to close it minimizes it unless Close was confirmed or the
 * session ends. Two flags carry state from one event to the next: m_bClosing lets the unload
 * through, and m_bTrayClick keeps the next resize from hiding the window. The monitor's counter
 * timer is stopped around the settings and about dialogs and at unload.
 */
#include "ui/main/frmMain.h"

#include <exception>

#include "monitor/fnTijd.h"
#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"
#include "platform/User32.h"
#include "text/Translate.h"

namespace {
// Calls with these flags change the stacking order alone; the zeros passed for position and size
// are ignored.
constexpr unsigned kNoMoveNoSize = SWP_NOMOVE | SWP_NOSIZE;
}

frmMain::frmMain(IToolkit& toolkit, IMainView& view, ITrayIcon& tray, IBreakWindows& breaks,
                 IInput& input, IClock& clock, IMainDialogs& dialogs)
    : toolkit_(toolkit), view_(view), tray_(tray), dialogs_(dialogs),
      monitor_(toolkit, view, tray, breaks, input, clock) {
  view_.SetHandlers(this);
}

frmMain::~frmMain() { view_.SetHandlers(nullptr); }

std::string frmMain::Form_Load(const std::function<void()>& loadSettings) {
  std::string error;
  monitor_.FormLoad(loadSettings, &error);
  return error;
}

void frmMain::Form_Activate() {
  view_.lblPauzeTijd().SetCaption(fnTijd(modGlobals.g_MinimumPauze) + tx(" uur"));
}

void frmMain::Form_Resize() {
  try {
    IWindow& form = view_.Form();
    // With no seconds left before the break, a minimized window is not hidden here.
    if (form.State() == WindowState::Minimized && !m_bTrayClick &&
        modGlobals.g_SecondsToBreak > 0) {
      form.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
      form.SetVisible(false);
    }
    // One click excuses one resize: the next minimizing hides the window again.
    m_bTrayClick = false;
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.Form_Resize: ") + e.what(), box::Exclamation);
  }
}

void frmMain::Form_QueryUnload(bool& cancel, int unloadReason) {
  try {
    if (!m_bClosing) {
      view_.Form().SetState(WindowState::Minimized);  // the resize handler hides it
      cancel = true;
    }
    if (unloadReason == UnloadReason::SessionEnds) cancel = false;
    // The log entries and the removal of the icon belong to a real end, so a refused unload skips
    // them. The inactivity is logged before the program's close.
    if (unloadReason == UnloadReason::SessionEnds || !cancel) {
      int32_t seconds = 0;
      monitor_.LogInactivityStart(seconds);
      monitor_.LogProgramClose();
      tray_.Show(false);
    }
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.Form_Unload: ") + e.what(), box::Exclamation);
  }
}

void frmMain::Form_Unload() {
  // The start-up window is gone: so is the program.
  monitor_.tmrCounter().SetEnabled(false);
  toolkit_.EndProgram(0);
}

// The window gives up its topmost place first, so that it does not cover the dialog. show must
// return only after its dialog has closed, because the timer starts again right after it.
void frmMain::ShowWithTimerStopped(const std::function<void()>& show, const char* label) {
  try {
    view_.Form().SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
    monitor_.tmrCounter().SetEnabled(false);
    toolkit_.RunPendingEvents();
    show();
    monitor_.tmrCounter().SetEnabled(true);
    toolkit_.RunPendingEvents();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string(label) + e.what(), box::OkOnly);
  }
}

void frmMain::mnuInstellingen_Click() {
  ShowWithTimerStopped([this] { dialogs_.ShowInstellingen(); }, "frmMain.mnuInstellingen_Click: ");
}

void frmMain::mnuAbout_Click() {
  ShowWithTimerStopped([this] { dialogs_.ShowAbout(); }, "frmMain.mnuAbout_Click: ");
}

// Opened directly, so the counter timer keeps running meanwhile.
void frmMain::TipsOefeningen_Click() { dialogs_.ShowOefeningen(); }

void frmMain::mnuTray_Click() { view_.Form().SetState(WindowState::Minimized); }

void frmMain::btnClose_Click() {
  try {
    const int answer =
        toolkit_.MsgBox(tx("After closing you will not be reminded for breaks! Are you sure?"),
                        box::YesNo | box::Exclamation, tx("Please confirm"));
    if (answer != box::Yes) return;
    // Must be set before Unload, or Form_QueryUnload would minimize the window and cancel.
    m_bClosing = true;
    view_.Form().Unload();
    toolkit_.RunPendingEvents();
    toolkit_.EndProgram(0);
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.btnClose: ") + e.what(), box::Exclamation);
  }
}

void frmMain::Tray1_MouseClick(int32_t& Button) {
  (void)Button;  // any button shows the window
  try {
    m_bTrayClick = true;
    // A strict break has no button to end it: the tray icon offers Close
    // (with its question) as the way out for a user who must act.
    BreakChoices* choices = monitor_.breakChoices();
    if (modGlobals.g_BreakScreenOpen && choices && choices->Option(BreakOption::Strict)) {
      btnClose_Click();
      return;
    }
    if (modGlobals.g_BreakScreenOpen || modGlobals.g_MicroBreakScreenOpen) return;
    IWindow& form = view_.Form();
    form.SetVisible(true);
    form.SetState(WindowState::Normal);
    // Stays topmost until the window is hidden by a resize or opens the settings or about dialog.
    form.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.Tray1_MouseClick: ") + e.what(), box::Exclamation);
  }
}

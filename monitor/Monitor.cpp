#include "monitor/Monitor.h"

#include <exception>
#include <string>

#include "monitor/fnTijd.h"
#include "monitor/modGlobals.h"
#include "platform/Failure.h"
#include "platform/MsgBox.h"
#include "text/Translate.h"
#include "text/Format.h"

namespace {
constexpr unsigned kNoMoveNoSize = SWP_NOMOVE | SWP_NOSIZE;  // 3
constexpr int kMicroBreakIdleSeconds = 15;
}  // namespace

Monitor::Monitor(IToolkit& toolkit, IMonitorWindow& window, ITrayIcon& tray,
                 IBreakWindows& breaks, IInput& input, IClock& clock)
    : toolkit_(toolkit), window_(window), tray_(tray), breaks_(breaks), input_(input),
      clock_(clock) {
  // Period 1000 ms, created stopped.
  tmrCounter_ = toolkit_.CreateTimer(kTickMs, false, [this] { Tick(); });
}

bool Monitor::FormLoad(const std::function<void()>& loadSettings, std::string* error) {
  try {
    loadSettings();
    StartStep();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    toolkit_.MsgBox(std::string("frmMain.Form_load: ") + e.what(), box::Exclamation);
    return false;
  }
}

void Monitor::StartStep() {
  tray_.Show(true);
  toolkit_.RunPendingEvents();
  window_.Form().SetState(WindowState::Minimized);
  tmrCounter_->SetEnabled(true);
  inputCheck_ = std::make_unique<clsInputCheck>(input_);
  // The suspend clock counts from here, not from the epoch.
  clock_.SuspendedSecondsSinceLastCall();
}

void Monitor::Tick() {
  try {
    TickSteps();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.Timer: ") + e.what(), box::OkOnly);
  }
}

void Monitor::TickSteps() {
  GlobalsRecord& g = modGlobals;
  if (!tmrCounter_->Enabled()) return;
  if (!inputCheck_) throw Failure(tx("the activity detector is missing"));
  clsInputCheck& check = *inputCheck_;

  // Time the computer slept since the previous tick is rest the tick never
  // saw. Together with the idle seconds before the sleep it is one rest,
  // whatever the input that woke the machine says.
  const int64_t suspended = clock_.SuspendedSecondsSinceLastCall();
  const int64_t rest = suspended > 0 ? check.nSecondenIdle() + suspended : 0;

  check.set_nSecondenIdle(check.nSecondenIdle() + 1);
  if (check.InputCheck()) {
    check.set_nSecondenIdle(0);
    naturalBreakTold_ = false;
    if (!check.bUserIsActive()) {
      check.set_bUserIsActive(true);
      LogActivityStart();
    }
    if (record_) record_->ActiveSecond();
  }
  window_.Label1().SetCaption(SignPosition(check.nSecondenIdle()));
  // A pause, or a break that waits for a full-screen program, changes what
  // the tooltip says; neither is possible without the features.
  const bool paused = features_ && features_->PauseInForce();
  const bool waits = !paused && features_ && g.g_SecondsToBreak <= 0 && features_->BreakWaits();
  tray_.SetTrayToolTip(ToolTip(paused, waits));
  if (features_) features_->WarnIfDue(g.g_SecondsToBreak, g.g_TijdTotPauze);
  tray_.Show(tray_.IsVisible());
  toolkit_.RunPendingEvents();

  // The user may have paused while pending events ran.
  if (features_ && features_->Paused()) {
    PausedTickTail(check);
    return;
  }
  // A rest of a whole minimum break is the break taken: no break screen
  // after the resume, even when the countdown stood at 0 when it slept.
  const bool restedABreak = rest > 0 && rest >= g.g_MinimumPauze;
  if (restedABreak) {
    m_bBreakTaken = true;
    if (record_) record_->Record(MonitorEvent::NaturalBreak);
  } else if (!waits && g.g_SecondsToBreak <= 0) {
    m_bBreakTaken = doShowPauze();
    if (features_) features_->WaitOver();
  }
  // While the break waits for a full-screen program its countdown holds at 0.
  g.g_SecondsToBreak = waits ? 0 : g.g_SecondsToBreak - 1;
  window_.lblBreak().SetCaption(fnTijd(g.g_SecondsToBreak));

  if (check.nSecondenIdle() >= g.g_MinimumPauze) {  // natural break
    m_bBreakTaken = true;
    // Told on the first tick of it, not on each tick the user stays away.
    if (record_ && !naturalBreakTold_ && !restedABreak) record_->Record(MonitorEvent::NaturalBreak);
    naturalBreakTold_ = true;
  }

  if (m_bBreakTaken) {
    // The same rest restarts the microbreak countdown.
    if (rest > kMicroBreakIdleSeconds) g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;
    RestartWorkCountdown();
    return;
  }

  window_.lblMicroPauzeTeller().SetCaption(fnTijd(g.g_SecondsToMicroBreak));
  g.g_SecondsToMicroBreak -= 1;
  if (check.nSecondenIdle() > kMicroBreakIdleSeconds) {
    g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;
    if (check.bUserIsActive()) {
      check.set_bUserIsActive(false);
      int32_t since = 16;
      LogInactivityStart(since);
    }
  } else if (rest > kMicroBreakIdleSeconds) {
    g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;
  }
  if (g.g_SecondsToMicroBreak <= 0) {
    if (waits && g.g_MicroPauzeTijd != 0) {
      g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;  // skipped while the break waits
    } else if (g.g_MicroPauzeTijd != 0) {
      doShowMicroPauzeScherm();
    } else {
      g.g_SecondsToMicroBreak = 0;
    }
  }
}

// A break taken: the work countdown starts again and the main window goes
// back to the tray.
void Monitor::RestartWorkCountdown() {
  GlobalsRecord& g = modGlobals;
  window_.lblBreak().SetCaption(SignPosition(g.g_TijdTotPauze));
  g.g_SecondsToBreak = g.g_TijdTotPauze;
  if (g.g_TijdTotPauze < 10) g.g_TijdTotPauze = 10;
  window_.Form().SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
  window_.Form().SetState(WindowState::Minimized);
  m_bBreakTaken = false;
  if (features_) features_->WaitOver();
  if (choices_) choices_->CountdownRestarted();
  toolkit_.RunPendingEvents();
}

std::string Monitor::ToolTip(bool paused, bool waits) {
  if (paused) return features_->PauseTip();
  if (waits) return tx(kWaitingTip);
  return text::Format(tx("Break in: %s"), {fnTijd(modGlobals.g_SecondsToBreak)});
}

// While paused the countdowns stand at their full values and no break window
// opens; the idle seconds and the activity hooks go on as before.
void Monitor::PausedTickTail(clsInputCheck& check) {
  GlobalsRecord& g = modGlobals;
  g.g_SecondsToBreak = g.g_TijdTotPauze;
  g.g_SecondsToMicroBreak = g.g_MicroPauzeTijd;
  window_.lblBreak().SetCaption(tx(kPausedLabel));
  window_.lblMicroPauzeTeller().SetCaption(tx(kPausedLabel));
  if (check.nSecondenIdle() > kMicroBreakIdleSeconds && check.bUserIsActive()) {
    check.set_bUserIsActive(false);
    int32_t since = 16;
    LogInactivityStart(since);
  }
}

void Monitor::ShowPauseState() {
  if (!features_) return;
  const GlobalsRecord& g = modGlobals;
  const bool paused = features_->Paused();
  tray_.SetTrayToolTip(ToolTip(paused, false));
  tray_.Show(tray_.IsVisible());
  window_.lblBreak().SetCaption(paused ? tx(kPausedLabel) : fnTijd(g.g_SecondsToBreak));
  window_.lblMicroPauzeTeller().SetCaption(paused ? tx(kPausedLabel)
                                                  : fnTijd(g.g_SecondsToMicroBreak));
}

bool Monitor::doShowPauze() {
  try {
    IWindow& form = window_.Form();
    form.SetVisible(true);
    form.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
    form.SetState(WindowState::Normal);
    tmrCounter_->SetEnabled(false);
    tmrCounter_->SetInterval(0);
    toolkit_.RunPendingEvents();
    const BreakScreenChoices choices = choices_ ? choices_->ScreenChoices() : BreakScreenChoices{};
    if (choices_) choices_->BreakBegins();
    if (record_) record_->Record(MonitorEvent::BreakShown);
    // The break screen says how it ended; the countdown it leaves is not
    // read for that.
    const BreakOutcome outcome = breaks_.ShowPauzeModal(choices);
    tmrCounter_->SetEnabled(true);
    tmrCounter_->SetInterval(kTickMs);
    toolkit_.RunPendingEvents();
    if (choices_) choices_->BreakEnded(outcome);
    if (record_) record_->BreakEnded(outcome);
    if (onBreakEnded) onBreakEnded(outcome);
    if (outcome == BreakOutcome::Postponed) {
      // Put off for a while: the main window goes back to the tray.
      form.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
      form.SetState(WindowState::Minimized);
    }
    return outcome == BreakOutcome::Taken;
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.doShowPauze: ") + e.what(), box::Exclamation);
    return false;
  }
}

void Monitor::TakeBreakNow() {
  try {
    GlobalsRecord& g = modGlobals;
    // Not while a window of the program has the timer stopped, nor while a
    // break window is open.
    if (!tmrCounter_->Enabled() || g.g_BreakScreenOpen || g.g_MicroBreakScreenOpen) return;
    m_bBreakTaken = doShowPauze();
    window_.lblBreak().SetCaption(fnTijd(g.g_SecondsToBreak));
    if (m_bBreakTaken) RestartWorkCountdown();
  } catch (const std::exception& e) {
    toolkit_.MsgBox(std::string("frmMain.mnuTakeBreakNow_Click: ") + e.what(), box::Exclamation);
  }
}

void Monitor::doShowMicroPauzeScherm() {
  try {
    if (!tmrCounter_->Enabled()) return;
    IWindow& form = window_.Form();
    form.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, kNoMoveNoSize);
    form.SetState(WindowState::Normal);
    tmrCounter_->SetEnabled(false);
    toolkit_.RunPendingEvents();
    if (record_) record_->Record(MonitorEvent::MicroBreakShown);
    breaks_.ShowMicroPauzeModal();
    tmrCounter_->SetEnabled(true);
    toolkit_.RunPendingEvents();
    modGlobals.g_SecondsToMicroBreak = modGlobals.g_MicroPauzeTijd;
  } catch (const std::exception& e) {
    // This label has no blank after its colon.
    toolkit_.MsgBox(std::string("frmMain.doShowMicroPauzeScherm:") + e.what(), box::Exclamation);
  }
}

void Monitor::LogActivityStart() {
  if (record_) record_->Record(MonitorEvent::Active);
}

// At close (seconds 0) only a user still active becomes inactive.
void Monitor::LogInactivityStart(int32_t& seconds) {
  if (!record_) return;
  if (seconds == 0 && !(inputCheck_ && inputCheck_->bUserIsActive())) return;
  record_->Record(MonitorEvent::Inactive);
}

void Monitor::LogProgramClose() {
  if (record_) record_->Record(MonitorEvent::ProgramCloses);
}

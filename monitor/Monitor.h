#pragma once
// The monitor: start step, once-a-second tick and the two break routines,
// run inside the main window, which owns the timer, the tray icon and the
// activity detector.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "monitor/ActivityRecord.h"
#include "monitor/BreakChoices.h"
#include "monitor/BreakWindows.h"
#include "monitor/Features.h"
#include "monitor/MonitorWindow.h"
#include "monitor/clsInputCheck.h"
#include "platform/Clock.h"
#include "platform/Toolkit.h"
#include "platform/User32.h"
#include "tray/TrayIcon.h"

// tmrCounter's period: the monitor ticks once a second.
inline constexpr int kTickMs = 1000;

class Monitor {
 public:
  Monitor(IToolkit& toolkit, IMonitorWindow& window, ITrayIcon& tray, IBreakWindows& breaks,
          IInput& input, IClock& clock);
  virtual ~Monitor() = default;

  // The main window's load step: loadSettings, then the start step. A failure
  // shows "frmMain.Form_load: " + description, leaves it in *error and
  // returns false.
  bool FormLoad(const std::function<void()>& loadSettings, std::string* error = nullptr);
  // The start step alone; failures go to the caller.
  void StartStep();
  // tmrCounter's event.
  void Tick();
  // Shows the break screen; true when the break was taken.
  bool doShowPauze();
  // The break screen at once, on the user's word: the same road as when
  // the work countdown runs out, and the same countdown afterwards.
  void TakeBreakNow();
  void doShowMicroPauzeScherm();
  // Hooks at the moments the user becomes active or inactive: they tell the
  // record, when there is one.
  virtual void LogActivityStart();
  virtual void LogInactivityStart(int32_t& seconds);
  // The main window unloads; the record hears of it last.
  void LogProgramClose();

  // The record of the user's day; without it (null) nothing is told.
  void SetRecord(IActivityRecord* record) { record_ = record; }

  // Pause, warning and waiting break; without them (null) the tick runs as
  // it always has.
  void SetFeatures(Features* features) { features_ = features; }
  Features* features() { return features_; }
  // Shows a pause begun or ended by the user at once: tooltip and labels.
  void ShowPauseState();
  // Postpone, strict breaks, sound and lock; without them (null) the break
  // screen offers what it always has.
  void SetBreakChoices(BreakChoices* choices) { choices_ = choices; }
  BreakChoices* breakChoices() { return choices_; }
  // Runs after every break screen with how it ended.
  std::function<void(BreakOutcome)> onBreakEnded;

  ITimer& tmrCounter() { return *tmrCounter_; }
  clsInputCheck* m_InputCheck() { return inputCheck_.get(); }
  bool m_bBreakTaken = false;

 private:
  void TickSteps();
  void PausedTickTail(clsInputCheck& check);
  void RestartWorkCountdown();
  std::string ToolTip(bool paused, bool waits);

  IToolkit& toolkit_;
  IMonitorWindow& window_;
  ITrayIcon& tray_;
  IBreakWindows& breaks_;
  IInput& input_;
  IClock& clock_;
  std::unique_ptr<ITimer> tmrCounter_;
  std::unique_ptr<clsInputCheck> inputCheck_;
  Features* features_ = nullptr;
  BreakChoices* choices_ = nullptr;
  IActivityRecord* record_ = nullptr;
  bool naturalBreakTold_ = false;  // this stretch of idle time is told once
};

#pragma once
// The record of the user's days, when the user asks for one: one clsLog that
// writes the program's start and close, the active and inactive periods and
// the breaks and pauses into the daily files of the user's data folder.
// Switched off, it writes nothing.
#include <cstdint>
#include <memory>

#include "log/LogDates.h"
#include "log/clsLog.h"
#include "monitor/ActivityRecord.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Toolkit.h"
#include "platform/UserFiles.h"

class ActivityRecorder : public IActivityRecord {
 public:
  // Daily files older than this many days are removed at start.
  static constexpr int kKeptDays = 366;

  ActivityRecorder(IRegistry& registry, IRuntime& runtime, IClock& clock, IToolkit& toolkit,
                   IUserFiles& files);

  // Takes the stored choice at start; when on, the record begins with the
  // program's start (and the pause the program starts in). Never fails.
  void Load(bool paused);
  bool On() const { return log_ != nullptr; }
  // Switches the record on or off while the program runs and keeps the
  // choice. On: the record begins, with the state the user and the pause
  // are in now; off: it ends.
  void SetOn(bool on, bool userActive, bool paused);
  // A pause began or ended.
  void PauseChanged(bool paused);
  // Removes the daily files whose date lies kKeptDays or more before today;
  // other files of the folder are left alone. Never fails.
  void RemoveOldFiles();

  void Record(MonitorEvent event) override;
  void BreakEnded(BreakOutcome outcome) override;
  void ActiveSecond() override { ++activeSeconds_; }

 private:
  void Begin(const char* word, bool userActive, bool paused);
  void Write(const char* word);

  IRegistry& registry_;
  IRuntime& runtime_;
  IClock& clock_;
  IToolkit& toolkit_;
  IUserFiles& files_;
  std::unique_ptr<clsLog> log_;
  int32_t activeSeconds_ = 0;  // seconds with input since the last record
  bool paused_ = false;
};

/*
 * Writes the user's activity as status words into a daily log, as long as a record is kept.
 * Whether log_ exists is the switch: Begin creates it, SetOn destroys it, and Write returns at
 * once without it, so events may be reported at any time. ActiveSecond counts up between records,
 * and Write hands that count to the log along with the next word.
 */
#include "log/ActivityRecorder.h"

#include <exception>
#include <string>

#include "log/LogWords.h"
#include "settings/FeatureStore.h"

ActivityRecorder::ActivityRecorder(IRegistry& registry, IRuntime& runtime, IClock& clock,
                                   IToolkit& toolkit, IUserFiles& files)
    : registry_(registry), runtime_(runtime), clock_(clock), toolkit_(toolkit), files_(files) {}

void ActivityRecorder::Load(bool paused) {
  if (!LoadFeatureSettings(registry_).keepRecord) return;
  Begin(logword::kProgramStart, false, paused);
}

void ActivityRecorder::SetOn(bool on, bool userActive, bool paused) {
  SaveFeatureFlag(registry_, kKeepRecordValue, on);
  // The choice is stored before this test, even when nothing changes. Without the test, a second
  // "on" would start a new log with another begin word.
  if (on == On()) return;
  if (on) {
    Begin(logword::kRecordStarts, userActive, paused);
  } else {
    // Has to come before the reset, since Write does nothing once log_ is gone.
    Write(logword::kRecordEnds);
    log_.reset();
  }
}

void ActivityRecorder::Begin(const char* word, bool userActive, bool paused) {
  const std::string folder = files_.DataFolder();
  if (folder.empty()) return;  // nowhere to keep it
  log_ = std::make_unique<clsLog>(runtime_, clock_, toolkit_, folder);
  // Seconds counted while no record was kept must not enter the first one.
  activeSeconds_ = 0;
  paused_ = paused;
  Write(word);
  if (userActive) Write(logword::kActive);
  if (paused) Write(logword::kPauseBegins);
}

void ActivityRecorder::PauseChanged(bool paused) {
  // Begin has already set paused_, so reporting the same state again adds no second record.
  if (paused == paused_) return;
  paused_ = paused;
  Write(paused ? logword::kPauseBegins : logword::kPauseEnds);
}

void ActivityRecorder::Record(MonitorEvent event) {
  switch (event) {
    case MonitorEvent::Active: Write(logword::kActive); return;
    case MonitorEvent::Inactive: Write(logword::kInactive); return;
    case MonitorEvent::BreakShown: Write(logword::kBreakShown); return;
    case MonitorEvent::NaturalBreak: Write(logword::kNaturalBreak); return;
    case MonitorEvent::MicroBreakShown: Write(logword::kMicroBreak); return;
    case MonitorEvent::ProgramCloses: Write(logword::kProgramClose); return;
  }
}

void ActivityRecorder::BreakEnded(BreakOutcome outcome) {
  switch (outcome) {
    case BreakOutcome::Taken: Write(logword::kBreakTaken); return;
    case BreakOutcome::Ignored: Write(logword::kBreakIgnored); return;
    case BreakOutcome::Postponed: Write(logword::kBreakPostponed); return;
  }
}

void ActivityRecorder::Write(const char* word) {
  if (!log_) return;
  // The user may have removed the folder meanwhile: it is made again. When
  // it cannot be, the write says why.
  try {
    files_.CreateDataFolder();
  } catch (const std::exception&) {
  }
  log_->ActiveSeconds(activeSeconds_);
  log_->WriteLog(word, clock_.Now());
  activeSeconds_ = 0;
}

void ActivityRecorder::RemoveOldFiles() {
  try {
    const LocalDateTime now = clock_.Now();
    const int64_t today = DayNumber({now.Year, now.Month, now.Day});
    for (const std::string& name : files_.DataFileNames()) {
      CivilDate date;
      // A file dated exactly 366 days before today goes, one of 365 days stays.
      if (ParseLogFileName(name, date) && today - DayNumber(date) >= kKeptDays)
        files_.RemoveDataFile(name);
    }
  } catch (const std::exception&) {
    // a folder that cannot be listed keeps its files
  }
}

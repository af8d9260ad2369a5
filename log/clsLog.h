#pragma once
// The activity log: appends one line per event (an active or inactive period
// starts, the program starts or closes) to the day's file "rs<date>.log" in
// the executable's folder, or in a folder its creator names.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/Toolkit.h"

class clsLog {
 public:
  // Takes the file name from today's date and the current time as the time of
  // the last write. A failure here goes to the caller.
  clsLog(IRuntime& runtime, IClock& clock, IToolkit& toolkit);
  // The same, with the daily files in folder (no trailing separator): an
  // installed program cannot write into its own folder.
  clsLog(IRuntime& runtime, IClock& clock, IToolkit& toolkit, std::string folder);

  // "HH:MM:SS", each part two digits.
  std::string ISO_TIME(const LocalDateTime& p_DateTime) const;

  // Appends the record for p_sStatus stamped with p_Time to the current day's
  // file. A failure to write shows a box and keeps the old LastWrittenLogTime;
  // a failure to compute the span goes to the caller.
  void WriteLog(const std::string& p_sStatus, const LocalDateTime& p_Time);

  LocalDateTime LastWrittenLogTime() const { return m_LastWrittenLogTime; }
  void LastWrittenLogTime(const LocalDateTime& value) { m_LastWrittenLogTime = value; }
  int32_t ActiveSeconds() const { return m_ActiveSeconds; }
  void ActiveSeconds(int32_t value) { m_ActiveSeconds = value; }

 private:
  void SetLogFileName();
  std::string DATE_TEXT(const LocalDateTime& p_DateTime) const;
  std::string Tail(const std::string& p_sStatus, int64_t span);

  IRuntime& runtime_;
  IClock& clock_;
  IToolkit& toolkit_;
  std::string folder_;  // empty: the executable's folder
  std::string m_LogFile;
  int32_t m_ActiveSeconds = 0;
  LocalDateTime m_LastWrittenLogTime;
};

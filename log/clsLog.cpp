#include "log/clsLog.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/MsgBox.h"
#include "text/Translate.h"

namespace {
// At least seven digits, zero-padded; a negative number gets a leading minus.
std::string SevenDigits(int64_t n) {
  char buf[32];
  if (n < 0) {
    std::snprintf(buf, sizeof buf, "-%07llu", 0ull - static_cast<unsigned long long>(n));
  } else {
    std::snprintf(buf, sizeof buf, "%07llu", static_cast<unsigned long long>(n));
  }
  return buf;
}
}  // namespace

clsLog::clsLog(IRuntime& runtime, IClock& clock, IToolkit& toolkit)
    : clsLog(runtime, clock, toolkit, std::string()) {}

clsLog::clsLog(IRuntime& runtime, IClock& clock, IToolkit& toolkit, std::string folder)
    : runtime_(runtime), clock_(clock), toolkit_(toolkit), folder_(std::move(folder)) {
  SetLogFileName();
  ActiveSeconds(0);
  m_LastWrittenLogTime = clock_.Now();
}

std::string clsLog::ISO_TIME(const LocalDateTime& p_DateTime) const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p_DateTime.Hour, p_DateTime.Minute,
                p_DateTime.Second);
  return buf;
}

// The full year, the month as two digits, the day without a leading zero.
std::string clsLog::DATE_TEXT(const LocalDateTime& p_DateTime) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%d", p_DateTime.Year, p_DateTime.Month,
                p_DateTime.Day);
  return buf;
}

void clsLog::SetLogFileName() {
  const std::string folder = folder_.empty() ? runtime_.AppPath() : folder_;
  m_LogFile = folder + runtime_.PathSeparator() + "rs" + DATE_TEXT(clock_.Now()) + ".log";
}

std::string clsLog::Tail(const std::string& p_sStatus, int64_t span) {
  if (p_sStatus == "_STATE_ACTIVE_") return " INACTIVE_TIME: " + SevenDigits(span + 16);
  if (p_sStatus == "STATE_INACTIVE") {
    // A record in the same second as the previous one has no span to divide
    // by; it is written with 0% rather than lost.
    const double ratio = span == 0 ? 0.0 : static_cast<double>(m_ActiveSeconds) / static_cast<double>(span);
    return " _ACTIVE_TIME_: " + SevenDigits(span) + " ACTIVESECONDS: " + SevenDigits(m_ActiveSeconds) +
           " PERC: " + runtime_.FormatPercent(ratio);
  }
  return {};  // "PROGRAM__CLOSE", "PROGRAM__START" and any other text
}

void clsLog::WriteLog(const std::string& p_sStatus, const LocalDateTime& p_Time) {
  const int64_t span = clock_.ToSeconds(clock_.Now()) - clock_.ToSeconds(m_LastWrittenLogTime);
  try {
    SetLogFileName();  // the file follows the current date, not p_Time's
    std::string line = DATE_TEXT(p_Time) + " " + ISO_TIME(p_Time) + " " + p_sStatus;
    line += Tail(p_sStatus, span);
    runtime_.AppendToFile(m_LogFile, line + "\r\n");  // opened and closed for this write
    m_LastWrittenLogTime = clock_.Now();
  } catch (const std::exception& e) {
    toolkit_.MsgBox("clsLog.WriteLog: " + std::string(e.what()) + "\r" + m_LogFile,
                    box::OkOnly | box::Critical, tx("RSI Tempolino fault"));
  }
}

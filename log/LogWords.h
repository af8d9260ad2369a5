#pragma once
// The status words of the activity log's records. The first four are the
// log's own (each gets its tail); the others mark the breaks and the pause
// and carry no tail. Every word is 14 characters long, so that the columns
// after it line up.
namespace logword {
inline constexpr const char* kActive = "_STATE_ACTIVE_";
inline constexpr const char* kInactive = "STATE_INACTIVE";
inline constexpr const char* kProgramClose = "PROGRAM__CLOSE";
inline constexpr const char* kProgramStart = "PROGRAM__START";
// Recording switched on or off while the program runs.
inline constexpr const char* kRecordStarts = "RECORD__STARTS";
inline constexpr const char* kRecordEnds = "RECORD____ENDS";
inline constexpr const char* kBreakShown = "BREAK____SHOWN";
inline constexpr const char* kBreakTaken = "BREAK____TAKEN";  // ran its course
inline constexpr const char* kBreakIgnored = "BREAK__IGNORED";
inline constexpr const char* kBreakPostponed = "BREAK_POSTPONE";
inline constexpr const char* kNaturalBreak = "NATURAL__BREAK";
inline constexpr const char* kMicroBreak = "MICROBREAK____";  // a microbreak shown
inline constexpr const char* kPauseBegins = "PAUSE___BEGINS";
inline constexpr const char* kPauseEnds = "PAUSE_____ENDS";
}  // namespace logword

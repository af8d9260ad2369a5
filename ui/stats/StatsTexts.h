#pragma once
// Every text the record and the statistics show, in one place.
namespace statstext {
// The main window's menu.
inline constexpr const char* kKeepRecordItem = "&Keep a record of activity and breaks";
inline constexpr const char* kStatisticsItem = "Stat&istics";
// The window.
inline constexpr const char* kCaption = "Statistics";
inline constexpr const char* kToday = "Today";
inline constexpr const char* kActiveTime = "Active time:";
inline constexpr const char* kBreaksDue = "Breaks due:";
inline constexpr const char* kBreaksTaken = "Breaks taken:";
inline constexpr const char* kBreaksIgnored = "Breaks ignored:";
inline constexpr const char* kBreaksPostponed = "Breaks postponed:";
inline constexpr const char* kNaturalBreaks = "Natural breaks:";
inline constexpr const char* kMicroBreaks = "Microbreaks:";
inline constexpr const char* kLongestStretch = "Longest stretch without a break:";
inline constexpr const char* kLast7Days = "Last &7 days";
inline constexpr const char* kLast30Days = "Last &30 days";
inline constexpr const char* kExport = "&Export CSV...";
inline constexpr const char* kClose = "&Close";
inline constexpr const char* kChartName = "Active time and breaks per day";
// The chart's legend and axes.
inline constexpr const char* kLegendActive = "Active time";
inline constexpr const char* kLegendTaken = "Breaks taken";
inline constexpr const char* kLegendIgnored = "Breaks ignored";
inline constexpr const char* kHoursAxis = "hours";
inline constexpr const char* kBreaksAxis = "breaks";
// Below the figures.
inline constexpr const char* kRecordOff =
    "Recording is off: choose \"Keep a record of activity and breaks\" in the menu.";
inline constexpr const char* kDamagedLines = "Lines that could not be read: ";
// Export.
inline constexpr const char* kExportTitle = "Export statistics";
inline constexpr const char* kExportFileName = "rsitempolino-statistics.csv";
inline constexpr const char* kExportFailed = "The statistics could not be saved: ";
// The figures read aloud with a day's bar: "2008-01-5: active 1 h 20 min, 3 breaks taken, 1 ignored".
inline constexpr const char* kBarActive = ": active ";
inline constexpr const char* kBarTaken = " breaks taken, ";
inline constexpr const char* kBarIgnored = " ignored";
}  // namespace statstext

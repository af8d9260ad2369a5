/*
 * Holds the untranslated English wording as constants. The statistics window and its chart pass a
 * text through tx() when they show it, so the constants themselves must not be displayed directly.
 */
#pragma once
// Every text the record and the statistics show, in one place.
#include "text/Translate.h"

namespace statstext {
// The main window's menu.
inline constexpr const char* kKeepRecordItem = N_("&Keep a record of activity and breaks");
inline constexpr const char* kStatisticsItem = N_("Stat&istics");
// The window.
inline constexpr const char* kCaption = N_("Statistics");
inline constexpr const char* kToday = N_("Today");
// From here to kLongestStretch these are the captions that StatsRowCaption assigns to the rows.
inline constexpr const char* kActiveTime = N_("Active time:");
inline constexpr const char* kBreaksDue = N_("Breaks due:");
inline constexpr const char* kBreaksTaken = N_("Breaks taken:");
inline constexpr const char* kBreaksIgnored = N_("Breaks ignored:");
inline constexpr const char* kBreaksPostponed = N_("Breaks postponed:");
inline constexpr const char* kNaturalBreaks = N_("Natural breaks:");
inline constexpr const char* kMicroBreaks = N_("Microbreaks:");
inline constexpr const char* kLongestStretch = N_("Longest stretch without a break:");
// The 7 and the 30 are wording alone; cmdDays_Click and kShownDays decide the real ranges and must
// be kept in step.
inline constexpr const char* kLast7Days = N_("Last &7 days");
inline constexpr const char* kLast30Days = N_("Last &30 days");
inline constexpr const char* kExport = N_("&Export CSV...");
inline constexpr const char* kClose = N_("&Close");
inline constexpr const char* kChartName = N_("Active time and breaks per day");
// The chart's legend and axes.
inline constexpr const char* kLegendActive = N_("Active time");
inline constexpr const char* kLegendTaken = N_("Breaks taken");
inline constexpr const char* kLegendIgnored = N_("Breaks ignored");
// Below the figures.
inline constexpr const char* kRecordOff =
    N_("Recording is off: choose \"%s\" in the menu.");
// The number is appended directly, so the text needs its closing space.
inline constexpr const char* kDamagedLines = N_("Lines that could not be read: ");
// Export.
inline constexpr const char* kExportTitle = N_("Export statistics");
// Not marked for translation: the suggested file name is the same in every language.
inline constexpr const char* kExportFileName = "rsitempolino-statistics.csv";
inline constexpr const char* kExportFailed = N_("The statistics could not be saved: ");
}  // namespace statstext

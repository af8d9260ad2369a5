/*
 * Fills the statistics window and answers its buttons. The constructor reads the last 30 days
 * once: the last entry supplies today's figures, and the whole list stays in days_ for the chart,
 * so changing the range reads no files. An export reads the figures anew, up to the current moment
 * and as far back as the record goes. Statistics::Show keeps view and form together while the
 * modal window is open.
 */
#include "ui/stats/frmStatistics.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "log/ActivityRecorder.h"
#include "monitor/fnTijd.h"
#include "platform/MsgBox.h"
#include "ui/stats/StatsTexts.h"
#include "text/Format.h"
#include "text/Translate.h"

namespace {
constexpr int kShownDays = 30;
std::string Duration(int64_t seconds) {
  // The seconds are handed over as 32 bits, so a larger number is capped instead of wrapping
  // round.
  return fnTijd(static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX)));
}
}  // namespace

const char* StatsRowCaption(StatsRow row) {
  switch (row) {
    case StatsRow::Active: return statstext::kActiveTime;
    case StatsRow::Due: return statstext::kBreaksDue;
    case StatsRow::Taken: return statstext::kBreaksTaken;
    case StatsRow::Ignored: return statstext::kBreaksIgnored;
    case StatsRow::Postponed: return statstext::kBreaksPostponed;
    case StatsRow::Natural: return statstext::kNaturalBreaks;
    case StatsRow::Micro: return statstext::kMicroBreaks;
    case StatsRow::Longest: return statstext::kLongestStretch;
  }
  return "";
}

std::string StatsRowValue(StatsRow row, const DayFigures& d) {
  switch (row) {
    case StatsRow::Active: return Duration(d.activeSeconds);
    case StatsRow::Due: return std::to_string(d.breaksDue);
    case StatsRow::Taken: return std::to_string(d.breaksTaken);
    case StatsRow::Ignored: return std::to_string(d.breaksIgnored);
    case StatsRow::Postponed: return std::to_string(d.breaksPostponed);
    case StatsRow::Natural: return std::to_string(d.naturalBreaks);
    case StatsRow::Micro: return std::to_string(d.microBreaks);
    case StatsRow::Longest: return Duration(d.longestStretch);
  }
  return "";
}

frmStatistics::frmStatistics(IStatisticsView& view, IUserFiles& files, IClock& clock,
                             IToolkit& toolkit, bool recording)
    : view_(view), files_(files), clock_(clock), toolkit_(toolkit), recording_(recording) {
  view_.SetEvents(this);
  view_.Form().SetCaption(tx(statstext::kCaption));
  const int64_t today = Today();
  // Both ends count, hence 29 days back for 30 days. The code below relies on one entry a day with
  // today last: back() is taken as today, and cmdDays_Click steps up to 30 entries back from the
  // end.
  days_ = ReadDayFigures(files_, today - (kShownDays - 1), today, Now(), recording_);
  const DayFigures& now = days_.back();
  // The index is cast to a row, so the values of StatsRow must run from 0 without gaps.
  for (int i = 0; i < kStatsRows; ++i) {
    const auto row = static_cast<StatsRow>(i);
    view_.SetFigure(row, StatsRowValue(row, now));
  }
  if (!recording_) {
    // The note quotes the menu item, whose access key mark "&" would look out of place in running
    // text.
    std::string item = tx(statstext::kKeepRecordItem);
    item.erase(std::remove(item.begin(), item.end(), '&'), item.end());
    view_.SetNote(text::Format(tx(statstext::kRecordOff), {item}));
  } else if (now.damagedLines > 0) {
    view_.SetNote(tx(statstext::kDamagedLines) + std::to_string(now.damagedLines));
  } else {
    view_.SetNote("");
  }
  cmdDays_Click(7);
}

frmStatistics::~frmStatistics() { view_.SetEvents(nullptr); }

int64_t frmStatistics::Today() {
  const LocalDateTime now = clock_.Now();
  return DayNumber({now.Year, now.Month, now.Day});
}

LocalStamp frmStatistics::Now() {
  const LocalDateTime now = clock_.Now();
  // Seconds of local time, with 86400 for each day; 01:02:03 adds 3723 to the day's start.
  return DayNumber({now.Year, now.Month, now.Day}) * 86400 + now.Hour * 3600 + now.Minute * 60 +
         now.Second;
}

void frmStatistics::cmdDays_Click(int days) {
  // Limits the request to the two ranges, so that the iterator below cannot pass the start of
  // days_.
  days = days <= 7 ? 7 : kShownDays;
  view_.SetChartDays(std::vector<DayFigures>(days_.end() - days, days_.end()));
  view_.SetRange(days);
}

void frmStatistics::cmdExport_Click() {
  try {
    const std::string path = view_.AskSavePath(tx(statstext::kExportTitle), statstext::kExportFileName);
    if (path.empty()) return;
    const int64_t today = Today();
    // Today stands as the first day if FirstRecordedDay leaves the variable unchanged.
    int64_t first = today;
    FirstRecordedDay(files_, first);
    // No further back than the record keeps files.
    first = std::clamp(first, today - (ActivityRecorder::kKeptDays - 1), today);
    files_.SaveFile(path, FiguresCsv(ReadDayFigures(files_, first, today, Now(), recording_)));
  } catch (const std::exception& e) {
    toolkit_.MsgBox(tx(statstext::kExportFailed) + std::string(e.what()), box::Exclamation);
  }
}

void frmStatistics::cmdClose_Click() { view_.Form().Unload(); }

void Statistics::Show(bool recording) {
  // Declared before form, so that it is destroyed after it: the form's destructor still calls the
  // view.
  std::unique_ptr<IStatisticsView> view = views_.CreateStatistics();
  frmStatistics form(*view, files_, clock_, toolkit_, recording);
  view->Form().ShowModal();
}

#pragma once
// The statistics window: today's figures as text, a bar chart of the last 7
// or 30 days, and an export of every recorded day as CSV. It reads the daily
// files each time it opens.
#include <memory>
#include <string>
#include <vector>

#include "log/DayFigures.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Toolkit.h"
#include "platform/UserFiles.h"

// Today's figures, one row each, in the window's order.
enum class StatsRow { Active, Due, Taken, Ignored, Postponed, Natural, Micro, Longest };
inline constexpr int kStatsRows = 8;
// The row's caption ("Active time:").
const char* StatsRowCaption(StatsRow row);
// The row's value for a day ("01:20:00", "3").
std::string StatsRowValue(StatsRow row, const DayFigures& day);

class IStatisticsEvents {
 public:
  virtual ~IStatisticsEvents() = default;
  virtual void cmdDays_Click(int days) = 0;  // 7 or 30
  virtual void cmdExport_Click() = 0;
  virtual void cmdClose_Click() = 0;
};

class IStatisticsView {
 public:
  virtual ~IStatisticsView() = default;
  virtual IWindow& Form() = 0;
  virtual void SetEvents(IStatisticsEvents* events) = 0;
  virtual void SetFigure(StatsRow row, const std::string& value) = 0;
  // The line below the figures ("" for none).
  virtual void SetNote(const std::string& text) = 0;
  // The days the chart shows, oldest first; the view lays the chart out at
  // its size with BuildChart.
  virtual void SetChartDays(const std::vector<DayFigures>& days) = 0;
  // Which of the two range buttons is down.
  virtual void SetRange(int days) = 0;
  // Asks where to save: the chosen path, "" when the user cancels.
  virtual std::string AskSavePath(const std::string& title, const std::string& fileName) = 0;
};

class IStatisticsViewFactory {
 public:
  virtual ~IStatisticsViewFactory() = default;
  virtual std::unique_ptr<IStatisticsView> CreateStatistics() = 0;
};

class frmStatistics : public IStatisticsEvents {
 public:
  // recording: whether the record is on now (its open periods run until now).
  frmStatistics(IStatisticsView& view, IUserFiles& files, IClock& clock, IToolkit& toolkit,
                bool recording);
  ~frmStatistics() override;

  void cmdDays_Click(int days) override;
  void cmdExport_Click() override;
  void cmdClose_Click() override;

  const std::vector<DayFigures>& Days() const { return days_; }  // the last 30, oldest first

 private:
  int64_t Today();
  LocalStamp Now();

  IStatisticsView& view_;
  IUserFiles& files_;
  IClock& clock_;
  IToolkit& toolkit_;
  bool recording_;
  std::vector<DayFigures> days_;
};

// Opens the statistics window modally; returns once it has closed.
class Statistics {
 public:
  Statistics(IStatisticsViewFactory& views, IUserFiles& files, IClock& clock, IToolkit& toolkit)
      : views_(views), files_(files), clock_(clock), toolkit_(toolkit) {}
  void Show(bool recording);

 private:
  IStatisticsViewFactory& views_;
  IUserFiles& files_;
  IClock& clock_;
  IToolkit& toolkit_;
};

#pragma once
// The statistics window on Windows: today's figures as labels, the range
// and export buttons, and the bar chart painted with GDI from the core's
// chart model in the system's colours.
#include <array>
#include <memory>
#include <vector>

#include "adapters/win32/Win32Window.h"
#include "ui/stats/frmStatistics.h"

class Win32StatisticsView : public IStatisticsView {
 public:
  Win32StatisticsView();
  IWindow& Form() override { return form_; }
  void SetEvents(IStatisticsEvents* events) override { events_ = events; }
  void SetFigure(StatsRow row, const std::string& value) override;
  void SetNote(const std::string& text) override;
  void SetChartDays(const std::vector<DayFigures>& days) override;
  void SetRange(int days) override;
  std::string AskSavePath(const std::string& title, const std::string& fileName) override;

 private:
  Win32Window form_;
  IStatisticsEvents* events_ = nullptr;
  std::array<native::Handle, kStatsRows> values_{};
  native::Handle note_ = 0;
  native::Handle range_ = 0;
  std::vector<DayFigures> days_;
  std::string summary_;
};

class Win32StatisticsViews : public IStatisticsViewFactory {
 public:
  std::unique_ptr<IStatisticsView> CreateStatistics() override {
    return std::make_unique<Win32StatisticsView>();
  }
};

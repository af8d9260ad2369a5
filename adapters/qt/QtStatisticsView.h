#pragma once
// The statistics window on Qt: today's figures as caption and value labels,
// the two range buttons, the bar chart painted with QPainter from the
// core's chart model, and the export and close buttons.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "adapters/qt/QtWindow.h"
#include "ui/stats/frmStatistics.h"

// The chart: lays the days out at its own size and paints the shapes in
// the colours of the window's palette (light or dark).
class QtChartWidget : public QWidget {
 public:
  explicit QtChartWidget(QWidget* parent);
  void SetDays(std::vector<DayFigures> days);
  const std::vector<DayFigures>& Days() const { return days_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<DayFigures> days_;
};

class QtStatisticsView : public IStatisticsView {
 public:
  QtStatisticsView();
  IWindow& Form() override { return form_; }
  void SetEvents(IStatisticsEvents* events) override;
  void SetFigure(StatsRow row, const std::string& value) override;
  void SetNote(const std::string& text) override;
  void SetChartDays(const std::vector<DayFigures>& days) override;
  void SetRange(int days) override;
  std::string AskSavePath(const std::string& title, const std::string& fileName) override;

  QtWindow& Window() { return form_; }
  QLabel* Value(StatsRow row) const { return values_[static_cast<int>(row)]; }
  QtChartWidget* Chart() const { return chart_; }

 private:
  QtWindow form_;
  IStatisticsEvents* events_ = nullptr;
  std::array<QLabel*, kStatsRows> values_{};
  QLabel* note_ = nullptr;
  QPushButton* days7_ = nullptr;
  QPushButton* days30_ = nullptr;
  QtChartWidget* chart_ = nullptr;
};

class QtStatisticsViews : public IStatisticsViewFactory {
 public:
  std::unique_ptr<IStatisticsView> CreateStatistics() override {
    return std::make_unique<QtStatisticsView>();
  }
};

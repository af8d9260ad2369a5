// The statistics window on Qt: the chart painted in the palette's colours,
// light and dark, its figures as text for a screen reader, and the values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>

#include "adapters/qt/QtStatisticsView.h"
#include "ui/stats/StatsChart.h"

namespace {

// Seven days ending on 2 January 2027, so that they cross a year's end; the arithmetic is done on
// day numbers for that reason. Activity grows by half an hour a day, from 1800 to 12600 seconds,
// breaks taken run 0, 1, 2, 0, 1, 2, 0, and only the last day has ignored ones.
std::vector<DayFigures> Week() {
  std::vector<DayFigures> days;
  for (int i = 0; i < 7; ++i) {
    DayFigures d;
    d.date = DateOfDay(DayNumber({2027, 1, 2}) - 6 + i);
    d.activeSeconds = 1800 * (i + 1);
    d.breaksTaken = i % 3;
    d.breaksIgnored = i == 6 ? 2 : 0;
    days.push_back(d);
  }
  return days;
}

// How many pixels of the picture have the colour.
int Count(const QImage& image, Rgb rgb) {
  int n = 0;
  // pixel() gives 0xAARRGGBB; the mask drops the alpha so that the rest compares with an Rgb. Only
  // exact matches count, so blended pixels are left out.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == rgb) ++n;
  return n;
}

}  // namespace

TEST(StatisticsView, ChartFollowsTheLightAndTheDarkPalette) {
  struct Case {
    const char* name;
    QColor window, text;
  };
  const Case cases[] = {{"light", QColor(0xF0, 0xF0, 0xF0), Qt::black},
                        {"dark", QColor(0x20, 0x20, 0x20), QColor(0xE0, 0xE0, 0xE0)}};
  for (const Case& c : cases) {
    QtStatisticsView view;
    // This is a copy: the two changed colours take effect only once it is set back on the window,
    // which must happen before the picture is taken.
    QPalette palette = view.Window().Widget()->palette();
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.text);
    view.Window().Widget()->setPalette(palette);
    view.SetChartDays(Week());
    view.Window().Widget()->show();
    const QImage image = view.Chart()->grab().toImage();
    // The expected inks are worked out from the same two colours the window got, so no bar colour
    // is written down in the test.
    const ChartColours colours =
        ChartColoursFor(static_cast<Rgb>(c.window.rgb() & 0xFFFFFF), static_cast<Rgb>(c.text.rgb() & 0xFFFFFF));
    // The background is the window's; bars of all three kinds are there.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, c.window.rgb() & 0xFFFFFF) << c.name;
    EXPECT_GT(Count(image, colours.active), 500) << c.name;
    EXPECT_GT(Count(image, colours.taken), 20) << c.name;
    EXPECT_GT(Count(image, colours.ignored), 20) << c.name;
    // Pictures are saved only when a folder is given, as frmStatistics-light.png and
    // frmStatistics-dark.png.
    const QString folder = qEnvironmentVariable("TEMPOLINO_ARTIFACTS");
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      view.Window().Widget()->grab().save(folder + "/frmStatistics-" + c.name + ".png");
    }
    view.Window().Widget()->hide();
  }
  // Bars stand out from either background.
  const ChartColours light = ChartColoursFor(0xF0F0F0, 0x000000);
  const ChartColours dark = ChartColoursFor(0x202020, 0xE0E0E0);
  EXPECT_NE(light.active, dark.active);
}

TEST(StatisticsView, FiguresAndChartAreText) {
  QtStatisticsView view;
  view.SetFigure(StatsRow::Active, "02:24:50");
  view.SetFigure(StatsRow::Taken, "3");
  EXPECT_EQ(view.Value(StatsRow::Active)->text(), "02:24:50");
  EXPECT_EQ(view.Value(StatsRow::Taken)->text(), "3");
  view.SetChartDays(Week());
  // The first day's 1800 seconds read as 00:30:00, the last day's 7 * 1800 = 12600 as 03:30:00,
  // with 6 % 3 = 0 breaks taken.
  const QString said = view.Chart()->accessibleDescription();
  EXPECT_TRUE(said.startsWith("2026-12-27: active 00:30:00, 0 breaks taken, 0 ignored\n")) << said.toStdString();
  EXPECT_TRUE(said.endsWith("2027-01-2: active 03:30:00, 0 breaks taken, 2 ignored\n")) << said.toStdString();
  EXPECT_EQ(view.Chart()->accessibleName(), "Active time and breaks per day");
}

TEST(StatisticsChart, BarsScaleToTheTallestAndTodayIsLabelled) {
  std::vector<DayFigures> month(30);
  // Index 29 is 2 January, the day labelled "01-02" below. Only days 10 and 20 get activity, 4 and
  // 2 hours, so two bars with heights of 2 to 1 are expected.
  for (int i = 0; i < 30; ++i) month[i].date = DateOfDay(DayNumber({2027, 1, 2}) - 29 + i);
  month[10].activeSeconds = 4 * 3600;
  month[20].activeSeconds = 2 * 3600;
  const ChartModel chart = BuildChart(month, 600, 300, 14);
  std::vector<ChartRect> bars;
  for (const ChartRect& r : chart.rects)
    if (r.ink == ChartInk::Active && r.y + r.height > 100) bars.push_back(r);  // not the legend
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NEAR(bars[0].height, bars[1].height * 2, 2);
  EXPECT_EQ(bars[0].y + bars[0].height, bars[1].y + bars[1].height);  // one base line
  bool today = false;
  int dayLabels = 0;
  for (const ChartText& t : chart.texts) {
    if (t.text == "01-02") today = true;
    // A day label is known by its shape, five characters with a dash in the middle; other texts
    // are not counted.
    if (t.text.size() == 5 && t.text[2] == '-') ++dayLabels;
  }
  EXPECT_TRUE(today);
  EXPECT_LT(dayLabels, 30);  // thinned out where they would overlap
  EXPECT_GT(dayLabels, 3);
  // The limits are the 600 by 300 passed to BuildChart, and the legend's rectangles have to keep
  // to them too.
  for (const ChartRect& r : chart.rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 600);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.height, 300);
  }
}

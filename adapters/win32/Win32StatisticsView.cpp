/*
 * Builds the statistics window once, in the constructor, and afterwards only changes its texts and
 * chart data. Button presses go out through events_, and the presenter's answers come back through
 * the Set methods. Figures, note and range live in the labels themselves; the chart lives in
 * days_, from which each paint builds it afresh, and in summary_, its text for screen readers.
 */
#include "adapters/win32/Win32StatisticsView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "adapters/win32/native/NativeAccessible.h"
#include "adapters/win32/native/NativeFiles.h"
#include "ui/stats/StatsChart.h"
#include "ui/stats/StatsTexts.h"
#include "text/Translate.h"

namespace {

using native::ControlKind;
using native::FontDesign;

// The chart's place in the client area, and the window's size.
constexpr native::Rect kChart{12, 186, 616, 362};
// The chart ends at 12 + 616 = 628, leaving the same margin of 12 on the right as on the left, and
// at 186 + 362 = 548, 12 above the bottom buttons at 560. A change to one of these sizes has to be
// carried through to the others.
constexpr int kClientWidth = 640, kClientHeight = 600;
constexpr int kTextHeight = 14;
const FontDesign kFont{"MS Sans Serif", 8.25, false, false};
const FontDesign kBold{"MS Sans Serif", 8.25, true, false};

native::WindowDesign Design() {
  native::WindowDesign design;
  design.caption = tx(statstext::kCaption);
  design.clientWidth = kClientWidth;
  design.clientHeight = kClientHeight;
  design.escapeCloses = true;
  return design;
}

// The caption of a range button without its access key's "&".
std::string WithoutAmpersand(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c)
    if (*c != '&') out += *c;
  return out;
}

}  // namespace

Win32StatisticsView::Win32StatisticsView() : form_(Design()) {
  const native::Handle window = form_.Handle();
  native::CreateControl(window, ControlKind::Label, 0, tx(statstext::kToday), {12, 10, 300, 17}, &kBold);
  for (int i = 0; i < kStatsRows; ++i) {
    // Two columns, filled row by row: i = 3 gives left 12 + 310 = 322 and top 34 + 22 = 56. The
    // index is also the StatsRow value by which SetFigure finds the label.
    const int left = 12 + (i % 2) * 310, top = 34 + (i / 2) * 22;
    native::CreateControl(window, ControlKind::Label, 0, tx(StatsRowCaption(static_cast<StatsRow>(i))),
                          {left, top, 220, 17}, &kFont);
    values_[i] = native::CreateControl(window, ControlKind::Label, 0, "", {left + 224, top, 80, 17}, &kBold);
    // Read with its caption, as the main window's values are.
    const std::string name = tx(StatsRowCaption(static_cast<StatsRow>(i)));
    const native::Handle value = values_[i];
    // The accessible name is the caption less its last character. The value is read from the label
    // when asked for, so SetFigure has nothing more to update.
    native::SetAccessible(value, {native::AccessibleRole::StaticText,
                                  [name] { return name.substr(0, name.size() - 1); },
                                  [value] { return native::GetText(value); }});
  }
  note_ = native::CreateControl(window, ControlKind::Label, 0, "", {12, 124, 616, 17}, &kFont);
  // events_ is tested at the press, not here: it is still null while the constructor runs, and a
  // press before SetEvents does nothing.
  const int days7 = form_.AddCommand([this] { if (events_) events_->cmdDays_Click(7); });
  const int days30 = form_.AddCommand([this] { if (events_) events_->cmdDays_Click(30); });
  native::CreateControl(window, ControlKind::Button, days7, tx(statstext::kLast7Days), {12, 150, 110, 25}, &kFont);
  native::CreateControl(window, ControlKind::Button, days30, tx(statstext::kLast30Days), {130, 150, 110, 25}, &kFont);
  range_ = native::CreateControl(window, ControlKind::Label, 0, "", {252, 155, 376, 17}, &kBold);

  // The chart's figures as text, for a screen reader: one point in its corner.
  const native::Handle chartText =
      native::CreateControl(window, ControlKind::Label, 0, "", {kChart.left, kChart.top, 1, 1}, &kFont);
  native::SetAccessible(chartText, {native::AccessibleRole::StaticText,
                                    [] { return tx(statstext::kChartName); },
                                    [this] { return summary_; }});

  const int exportId = form_.AddCommand([this] { if (events_) events_->cmdExport_Click(); });
  const int closeId = form_.AddCommand([this] { if (events_) events_->cmdClose_Click(); });
  native::CreateControl(window, ControlKind::Button, exportId, tx(statstext::kExport), {12, 560, 120, 27}, &kFont);
  const native::Handle close =
      native::CreateControl(window, ControlKind::Button, closeId, tx(statstext::kClose), {528, 560, 100, 27}, &kFont);
  native::PressOnEnter(close);
  native::FocusFirst(window, close);
  native::SetAccessible(window, {native::AccessibleRole::Dialog, nullptr, nullptr});

  form_.SetPainter([this](native::Canvas& canvas) {
    // Data and system colours are both fetched at each paint, so a repaint is enough to show a
    // change in either.
    const ChartModel chart = BuildChart(days_, kChart.width, kChart.height, kTextHeight);
    const ChartColours colours =
        ChartColoursFor(static_cast<Rgb>(native::SystemButtonFaceColour()),
                        static_cast<Rgb>(native::SystemButtonTextColour()));
    const auto colour = [&](ChartInk ink) { return static_cast<int>(InkColour(colours, ink)); };
    // Each line is filled as a rectangle that includes both end points: x from 0 to 10 at one y
    // gives 11 by 1. A slanting line would come out as a solid block. Bars are filled after the
    // lines and texts drawn last, so later ones cover earlier ones.
    for (const ChartLine& l : chart.lines)  // the chart's lines run along the axes
      canvas.Fill({kChart.left + std::min(l.x1, l.x2), kChart.top + std::min(l.y1, l.y2),
                   std::abs(l.x2 - l.x1) + 1, std::abs(l.y2 - l.y1) + 1},
                  colour(l.ink));
    for (const ChartRect& r : chart.rects)
      canvas.Fill({kChart.left + r.x, kChart.top + r.y, r.width, r.height}, colour(r.ink));
    for (const ChartText& t : chart.texts)
      canvas.Text(kChart.left + t.x, kChart.top + t.y, static_cast<int>(t.align), t.text, kFont,
                  colour(ChartInk::Text));
  });
}

void Win32StatisticsView::SetFigure(StatsRow row, const std::string& value) {
  native::SetText(values_[static_cast<int>(row)], value);
}

void Win32StatisticsView::SetNote(const std::string& text) { native::SetText(note_, text); }

void Win32StatisticsView::SetChartDays(const std::vector<DayFigures>& days) {
  days_ = days;
  // This model is built for its summary alone, hence the size of 1 by 1; the painter builds its
  // own at the real size.
  summary_ = BuildChart(days_, 1, 1, kTextHeight).summary;
  native::Repaint(form_.Handle());
}

void Win32StatisticsView::SetRange(int days) {
  // Any count other than 7 shows the 30-day caption.
  native::SetText(range_, WithoutAmpersand((days == 7 ? tx(statstext::kLast7Days) : tx(statstext::kLast30Days)).c_str()));
}

std::string Win32StatisticsView::AskSavePath(const std::string& title, const std::string& fileName) {
  // The filter holds null characters inside it, so its length is given: 11 + 1 + 5 + 1 = 18.
  // Without it the string would end after "CSV (*.csv)". The null added below closes the list with
  // an empty entry.
  static const std::string kFilter("CSV (*.csv)\0*.csv\0", 18);
  return native::AskSaveFile(form_.Handle(), title, fileName, kFilter + std::string(1, '\0'), "csv");
}

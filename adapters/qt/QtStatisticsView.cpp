/*
 * Builds a fixed-size window of labels, buttons and a painted chart, and leaves the decisions to
 * an events object. Clicks go out through events_, and figures, note, range and chart days come
 * back in through the setters, so the presenter calls SetEvents before clicks have an effect. The
 * chart keeps its own copy of the days and lays them out again at each paint. Child widgets belong
 * to the Qt parent tree, and the raw pointers kept here only refer to them.
 */
#include "adapters/qt/QtStatisticsView.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

#include "adapters/qt/Accessible.h"
#include "ui/stats/StatsChart.h"
#include "ui/stats/StatsTexts.h"
#include "adapters/qt/QtText.h"

namespace {
QString Text(const std::string& text) { return QString::fromStdString(text); }
// QColor::rgb() carries the alpha in its top byte and Rgb has none: opaque white 0xFFFFFFFF
// becomes 0xFFFFFF, and FromRgb puts the 0xFF back.
Rgb ToRgb(const QColor& c) { return static_cast<Rgb>(c.rgb() & 0xFFFFFF); }
QColor FromRgb(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }
}  // namespace

QtChartWidget::QtChartWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("picChart");
  setAccessibleName(qtx(statstext::kChartName));
  setMinimumSize(320, 200);
}

// The layout built here is thrown away: only its summary is used, so the size 1 by 1 is a dummy.
// The visible layout is made in paintEvent, which update() schedules.
void QtChartWidget::SetDays(std::vector<DayFigures> days) {
  days_ = std::move(days);
  // The chart's figures as text: a screen reader reads them as its description.
  setAccessibleDescription(Text(BuildChart(days_, 1, 1, 10).summary));
  update();
}

void QtChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Built anew from the current size, font and palette, so a resize or a theme change needs no
  // cached layout to be invalidated.
  const ChartModel chart = BuildChart(days_, width(), height(), fontMetrics().height());
  const ChartColours colours =
      ChartColoursFor(ToRgb(palette().color(QPalette::Window)), ToRgb(palette().color(QPalette::WindowText)));
  p.fillRect(rect(), FromRgb(colours.background));
  for (const ChartLine& l : chart.lines) {
    p.setPen(QPen(FromRgb(InkColour(colours, l.ink)), 1));
    p.drawLine(l.x1, l.y1, l.x2, l.y2);
  }
  p.setPen(Qt::NoPen);
  // Painted after the lines and before the texts: bars cover grid lines, and labels stay readable
  // on top.
  for (const ChartRect& r : chart.rects) p.fillRect(r.x, r.y, r.width, r.height, FromRgb(InkColour(colours, r.ink)));
  p.setPen(FromRgb(colours.text));
  const int h = fontMetrics().height();
  for (const ChartText& t : chart.texts) {
    const QString text = Text(t.text);
    const int w = fontMetrics().horizontalAdvance(text);
    // The model gives an anchor, not a left edge: with x = 100 and a text 40 wide, Centre starts
    // at 80 and Right at 60. Likewise t.y is the text's vertical middle.
    int x = t.x;
    if (t.align == ChartText::Align::Centre) x -= w / 2;
    if (t.align == ChartText::Align::Right) x -= w;
    p.drawText(QRect(x, t.y - h / 2, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

QtStatisticsView::QtStatisticsView() {
  QWidget* window = form_.Widget();
  window->setObjectName("frmStatistics");
  // CustomizeWindowHint turns off the default title bar buttons, so only those listed remain: no
  // minimize or maximize.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form_.SetCaption(tx(statstext::kCaption));
  form_.SetClientSize(640, 600, true);

  auto* layout = new QVBoxLayout(form_.Client());
  auto* today = new QLabel(qtx(statstext::kToday), form_.Client());
  today->setObjectName("lblToday");
  QFont bold = today->font();
  bold.setBold(true);
  today->setFont(bold);
  layout->addWidget(today);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kStatsRows; ++i) {
    auto* caption = new QLabel(qtx(StatsRowCaption(static_cast<StatsRow>(i))), form_.Client());
    caption->setObjectName(QString("lblCaption%1").arg(i));
    auto* value = new QLabel("", form_.Client());
    value->setObjectName(QString("lblValue%1").arg(i));
    // Plain text keeps Qt from reading a value with angle brackets as rich text.
    value->setTextFormat(Qt::PlainText);
    value->setFont(bold);
    accessible::LinkCaption(caption, value);
    // Two caption and value pairs share a grid row: i = 3 lands in row 1, columns 2 and 3.
    grid->addWidget(caption, i / 2, (i % 2) * 2);
    grid->addWidget(value, i / 2, (i % 2) * 2 + 1);
    values_[i] = value;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);
  note_ = new QLabel("", form_.Client());
  note_->setObjectName("lblNote");
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  layout->addWidget(note_);

  auto* range = new QHBoxLayout;
  days7_ = new QPushButton(qtx(statstext::kLast7Days), form_.Client());
  days7_->setObjectName("cmdDays7");
  days30_ = new QPushButton(qtx(statstext::kLast30Days), form_.Client());
  days30_->setObjectName("cmdDays30");
  for (QPushButton* b : {days7_, days30_}) {
    b->setCheckable(true);
    range->addWidget(b);
  }
  range->addStretch(1);
  layout->addLayout(range);
  // events_ is read at the click, not at the connection, so it may be set or replaced later; while
  // it is null, clicks do nothing.
  QObject::connect(days7_, &QPushButton::clicked, [this] { if (events_) events_->cmdDays_Click(7); });
  QObject::connect(days30_, &QPushButton::clicked, [this] { if (events_) events_->cmdDays_Click(30); });

  chart_ = new QtChartWidget(form_.Client());
  layout->addWidget(chart_, 1);

  auto* buttons = new QHBoxLayout;
  auto* exportButton = new QPushButton(qtx(statstext::kExport), form_.Client());
  exportButton->setObjectName("cmdExport");
  auto* close = new QPushButton(qtx(statstext::kClose), form_.Client());
  close->setObjectName("cmdClose");
  buttons->addWidget(exportButton);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  QObject::connect(exportButton, &QPushButton::clicked, [this] { if (events_) events_->cmdExport_Click(); });
  QObject::connect(close, &QPushButton::clicked, [this] { if (events_) events_->cmdClose_Click(); });

  accessible::SetWindowRole(window, accessible::WindowRole::Dialog);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  // Escape takes the window's close path, where Form_QueryUnload can refuse, whereas the Close
  // button calls cmdClose_Click.
  QObject::connect(escape, &QShortcut::activated, window, [window] { window->close(); });
  close->setFocus();
}

void QtStatisticsView::SetEvents(IStatisticsEvents* events) { events_ = events; }

// The row indexes values_ directly, so it must lie below kStatsRows.
void QtStatisticsView::SetFigure(StatsRow row, const std::string& value) {
  values_[static_cast<int>(row)]->setText(Text(value));
}

void QtStatisticsView::SetNote(const std::string& text) {
  note_->setText(Text(text));
  // A hidden label takes no room in the layout, so an empty note leaves no gap.
  note_->setVisible(!text.empty());
}

void QtStatisticsView::SetChartDays(const std::vector<DayFigures>& days) { chart_->SetDays(days); }

// A click toggles a checkable button by itself, even off, so both states are set here. setChecked
// does not emit clicked, so this cannot loop back into cmdDays_Click. Any value but 7 marks the
// 30-day button.
void QtStatisticsView::SetRange(int days) {
  days7_->setChecked(days == 7);
  days30_->setChecked(days != 7);
}

// Returns the chosen path, or an empty string on cancel. The name is proposed in the home
// directory, and a name typed without a suffix gets one: "report" becomes "report.csv".
std::string QtStatisticsView::AskSavePath(const std::string& title, const std::string& fileName) {
  // Modal to this window only: a break that comes meanwhile can still be
  // answered.
  QFileDialog dialog(form_.Widget(), Text(title), QDir::home().filePath(Text(fileName)),
                     "CSV (*.csv)");
  dialog.setObjectName("dlgExport");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("csv");
  dialog.setWindowModality(Qt::WindowModal);
  QEventLoop loop;
  // open() returns at once, so this local loop holds the function, and the dialog on its stack,
  // until finished is emitted. Timers and other windows keep running meanwhile.
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.open();
  loop.exec();
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

// Every label, check box and button shows its whole text in the font it is
// actually drawn with, for the design texts and the texts the program writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <memory>

#include "EveryWindow.h"
#include "adapters/qt/DesignFont.h"
#include "adapters/qt/TextFit.h"
#include "monitor/fnTijd.h"
#include "text/Format.h"
#include "text/Translate.h"
#include "ui/breaks/frmPauze.h"
#include "adapters/qt/QtStatisticsView.h"
#include "ui/stats/StatsTexts.h"

namespace {

// The room the style leaves for the text, and the text's size in the font.
struct Measure {
  int textWidth = 0, roomWidth = 0;
  int textHeight = 0, roomHeight = 0;
};

// The kind of control decides which sizes are filled in. Only a label gets heights; for a check
// box or push button both heights stay 0, so Fits judges it by width alone. A widget of another
// kind comes back as all zeros and would pass, so callers pick out labels and buttons first.
Measure Measured(QWidget* w) {
  const QFontMetrics fm(w->font());
  Measure m;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QRect room = label->contentsRect();
    m.roomWidth = room.width();
    m.roomHeight = room.height();
    if (label->wordWrap()) {
      // Wrapped within the box: no word may stick out, and every line must show.
      const QRect r = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                      Qt::TextWordWrap | int(label->alignment()), label->text());
      // The rectangle given is 100000 pixels high, so the height found is what all the wrapped
      // lines need together. A single word wider than the room makes r wider than the room, and
      // Fits then fails on the width.
      m.textWidth = r.width();
      m.textHeight = r.height();
    } else {
      m.textWidth = fm.horizontalAdvance(label->text());
      m.textHeight = fm.height();
    }
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton opt;
    // The style works out the contents rectangle from the option, so the option must carry the
    // box's own rectangle and state before subElementRect is asked.
    opt.initFrom(box);
    opt.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
    m.roomWidth = room.width();
    // An ampersand marks the access key and is not drawn as a character, so it is taken out of a
    // copy of the text before measuring.
    m.textWidth = fm.horizontalAdvance(QString(box->text()).remove('&'));
  } else if (auto* button = qobject_cast<QPushButton*>(w)) {
    // The label of a push button keeps the style's margin on either side.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    m.roomWidth = button->width() - margin;
    m.textWidth = fm.horizontalAdvance(QString(button->text()).remove('&'));
  }
  return m;
}

bool Fits(const Measure& m) {
  return m.textWidth <= m.roomWidth && m.textHeight <= m.roomHeight;
}

// The widest texts the program writes into its controls at run time, in the
// language of the catalogue in use.
void WriteRunTimeTexts(EveryWindow& all, int32_t minimumBreak) {
  all.main->lblPauzeTijd().SetCaption(fnTijd(minimumBreak) + tx(" uur"));
  all.main->Label1().SetCaption(" 86399");
  all.main->lblBreak().SetCaption("00:00:-59");
  all.main->lblMicroPauzeTeller().SetCaption("00:00:-59");
  all.pauze->btnNegeren().SetCaption(text::Format(tx("Ignore (%s sec)"), {" 600"}));
  all.pauze->Label1().SetCaption("00:00:-59");
  all.pauze->lblTime().SetCaption("00:00");
}

// 59 is not a whole number of minutes, so PostponeCaption gives its form in seconds. The button is
// made visible too, because the overlap check in ExpectAllFit passes over hidden siblings.
void WritePausedTexts(EveryWindow& all) {
  all.main->lblBreak().SetCaption(tx("Paused"));
  all.main->lblMicroPauzeTeller().SetCaption(tx("Paused"));
  all.pauze->btnPostpone().SetVisible(true);
  all.pauze->btnPostpone().SetCaption(PostponeCaption(59));
}

// Goes over the controls twice: first each text against its room, then each grown box against its
// neighbours. The argument names the state under test in every failure and in the names of the
// shots, where "nl run time" becomes "-nl_run_time".
void ExpectAllFit(EveryWindow& all, const std::string& what) {
  for (const auto& w : all.Windows()) w.window->show();
  // Pending show, layout and style events must be handled before anything is measured, or the
  // sizes could still be those from before the windows appeared.
  QApplication::processEvents();
  SaveShots(all, QString::fromStdString("-" + what).replace(' ', '_').replace(':', '.'));
  int checked = 0;
  for (const TextControl& c : TextControls(all)) {
    if (!qobject_cast<QLabel*>(c.widget) && !qobject_cast<QAbstractButton*>(c.widget)) continue;
    const Measure m = Measured(c.widget);
    ++checked;
    EXPECT_TRUE(Fits(m)) << what << ": " << c.name << " text " << m.textWidth << " x "
                         << m.textHeight << " in " << m.roomWidth << " x " << m.roomHeight
                         << " (" << QFontInfo(c.widget->font()).family().toStdString() << " "
                         << c.widget->font().pixelSize() << " px)";
  }
  // Without a lower bound the loop would also pass if it had found no controls to check.
  EXPECT_GT(checked, 25);
  // A grown box keeps its design box within it and covers no other control
  // that its design box did not already cover.
  for (const TextControl& c : TextControls(all)) {
    // The first is the design box, the second the box on screen. A control that did not grow has
    // the two equal, and contains holds for equal rectangles.
    const QRect asked = AskedGeometry(c.widget), shown = c.widget->geometry();
    EXPECT_TRUE(shown.contains(asked)) << what << ": " << c.name;
    for (QObject* o : c.widget->parentWidget()->children()) {
      // The children of a widget can include objects that are not widgets, such as a layout; the
      // cast gives null for those.
      auto* other = qobject_cast<QWidget*>(o);
      if (!other || other == c.widget || other->isHidden()) continue;
      if (AskedGeometry(other).intersects(asked)) continue;
      EXPECT_FALSE(other->geometry().intersects(shown))
          << what << ": " << c.name << " covers " << other->objectName().toStdString();
    }
  }
  for (const auto& w : all.Windows()) w.window->hide();
}

// The statistics window with its longest note and figures.
void ExpectStatisticsFit(const std::string& what) {
  QtStatisticsView stats;
  // The note quotes the menu item by its text, so the access key mark is removed before the item
  // is put into the sentence.
  std::string item = tx(statstext::kKeepRecordItem);
  item.erase(std::remove(item.begin(), item.end(), '&'), item.end());
  stats.SetNote(text::Format(tx(statstext::kRecordOff), {item}));
  // Every row gets a full time, also the rows that otherwise hold a count. The cast needs the
  // StatsRow values to run from 0 to kStatsRows - 1.
  for (int i = 0; i < kStatsRows; ++i) stats.SetFigure(static_cast<StatsRow>(i), "23:59:59");
  QWidget* window = stats.Window().Widget();
  window->show();
  QApplication::processEvents();
  const QString folder = qEnvironmentVariable("TEMPOLINO_ARTIFACTS");
  if (!folder.isEmpty()) window->grab().save(folder + "/frmStatistics-" + QString::fromStdString(what) + ".png");
  int checked = 0;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(window) || (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c))) continue;
    const Measure m = Measured(c);
    ++checked;
    EXPECT_TRUE(Fits(m)) << what << ": statistics " << c->objectName().toStdString() << " \""
                         << (qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text()
                                                      : qobject_cast<QAbstractButton*>(c)->text())
                                .toStdString()
                         << "\" " << m.textWidth << " in " << m.roomWidth;
  }
  EXPECT_GT(checked, 10);
  window->hide();
}

}  // namespace

TEST(TextFit, DesignTexts) {
  EveryWindow all;
  ExpectAllFit(all, "design");
}

TEST(TextFit, TheMinimumBreakGrowsToTheRightInItsOwnFont) {
  EveryWindow all;
  all.main->Widget()->show();
  QLabel* label = all.main->Client()->findChild<QLabel*>("lblPauzeTijd");
  // Kept from before the caption changes, to show that the text was fitted by widening the box and
  // not by a smaller font.
  const QFont design = label->font();
  all.main->lblPauzeTijd().SetCaption("00:05:00 uur");
  EXPECT_EQ(label->x(), 200);
  EXPECT_GT(label->width(), 49);
  EXPECT_EQ(label->font(), design);
  EXPECT_EQ(all.main->lblPauzeTijd().Width(), 49) << "the program still sees its design box";
  // Growing must be undone by a shorter text: each caption is fitted from the design box, not from
  // the box the previous text left behind.
  all.main->lblPauzeTijd().SetCaption("0");
  EXPECT_EQ(label->geometry(), QRect(200, 40, 49, 17)) << "a short text is back in the design box";
  all.main->Widget()->hide();
}

// A row of 200 pixels with one control at 150: a label at 10 has 140 pixels.
struct Row {
  // The parent is declared before the blocker, so it exists when the blocker is made as its child.
  // The blocker is placed here, before Label can place anything beside it.
  Row() : parent(new QWidget), blocker(new QWidget(parent.get())) {
    parent->resize(200, 40);
    PlaceFitted(blocker, QRect(150, 0, 20, 17));
  }
  // Alignment and font are set before PlaceFitted, since the growing direction and the width of
  // the text depend on them. The parent owns the label and deletes it with the row.
  QLabel* Label(const QString& text, const QRect& box, Qt::Alignment align) {
    auto* label = new QLabel(text, parent.get());
    label->setAlignment(align | Qt::AlignTop);
    label->setFont(DesignFont("MS Sans Serif", 8.25));
    PlaceFitted(label, box);
    return label;
  }
  std::unique_ptr<QWidget> parent;
  QWidget* blocker;
};

TEST(TextFit, TheFontShrinksByWholePointsOnlyWhereTheBoxCannotGrow) {
  Row row;
  const QString text = "A text much too long for the room left";
  QLabel* label = row.Label(text, {10, 0, 60, 17}, Qt::AlignLeft);
  row.parent->show();
  const Measure m = Measured(label);
  EXPECT_TRUE(Fits(m)) << m.textWidth << " in " << m.roomWidth;
  // QRect's right edge is left + width - 1, so a label from 10 to 149 fills exactly the 140 pixels
  // before the blocker.
  EXPECT_LE(label->geometry().right(), 149) << "stops before the control beside it";
  const int design = DesignFont("MS Sans Serif", 8.25).pixelSize();
  EXPECT_LT(label->font().pixelSize(), design);
  // One point fewer would not have fitted, and the size steps by whole points.
  const double points = label->font().pixelSize() * 72.0 / 96.0;
  const double fewer = 8.25 - points;
  // Font sizes are whole pixels, so a size in points can be off by half a pixel, or 0.375 point.
  // For example, 7.25 points is 9.67 pixels, set as 10, which reads back as 7.5: 0.75 fewer,
  // within 0.375 of 1.
  EXPECT_NEAR(fewer, std::round(fewer), 0.5 * 72.0 / 96.0);
  QFont larger = label->font();
  larger.setPixelSize(qRound((points + 1) * 96.0 / 72.0));
  EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), 139);
}

TEST(TextFit, ACentredTextGrowsOnBothSides) {
  Row row;
  QLabel* label = row.Label("Centred and too wide", {50, 0, 40, 17}, Qt::AlignHCenter);
  row.parent->show();
  EXPECT_TRUE(Fits(Measured(label)));
  const QRect shown = label->geometry();
  // The design box runs from 50 to 89. There are 50 pixels free on its left and 60 before the
  // blocker on its right, so the text can grow evenly without a smaller font.
  EXPECT_EQ(50 - shown.left(), shown.right() - 89) << "as much on either side";
  EXPECT_EQ(label->font().pixelSize(), DesignFont("MS Sans Serif", 8.25).pixelSize());
}

TEST(TextFit, RunTimeTexts) {
  for (int32_t minimum : {300, 7200}) {
    EveryWindow all;
    WriteRunTimeTexts(all, minimum);
    ExpectAllFit(all, fnTijd(minimum) + " uur");
  }
}

// Every window in each language the program ships: the design texts, the
// texts written at run time and those of a pause, each whole in its box.
TEST(TextFit, EveryLanguage) {
  // English is measured before the loop, while no catalogue has been put in use by this test.
  ExpectStatisticsFit("en");
  for (const char* language : {"nl", "de", "fr", "es"}) {
    const std::string path =
        std::string(TEMPOLINO_CATALOGUES) + "/" + language + "/LC_MESSAGES/rsitempolino.mo";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    text::Catalogue catalogue;
    ASSERT_TRUE(catalogue.Load(file.readAll().toStdString())) << path;
    // The catalogue must be in use before EveryWindow is built, so that the windows take their
    // design texts from it. The inner block destroys them again before the catalogue is withdrawn.
    text::Use({catalogue});
    {
      EveryWindow all;
      EXPECT_EQ(all.settings->Window().Caption(), tx("Settings"));
      // The line above would also hold if both sides were still English; this one shows that the
      // catalogue really translates.
      EXPECT_NE(tx("Settings"), "Settings") << language << ": the catalogue is in use";
      ExpectAllFit(all, std::string(language));
      // The three states build on one another in the same windows: the paused texts replace only
      // some of the run time texts, and the rest stay as written here.
      WriteRunTimeTexts(all, 7200);
      ExpectAllFit(all, std::string(language) + " run time");
      WritePausedTexts(all);
      ExpectAllFit(all, std::string(language) + " paused");
    }
    ExpectStatisticsFit(language);
    // Back to the built-in texts, so that neither the next language nor a later test starts with
    // this catalogue.
    text::Use({});
  }
}

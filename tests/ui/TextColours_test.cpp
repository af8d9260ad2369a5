// Texts on the windows' fixed background colours keep their design colours
// under a dark desktop palette, and every text stays readable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <cmath>
#include <map>

#include "EveryWindow.h"

namespace {

double Luminance(const QColor& c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
         0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind a control: the nearest of it and its parents that fills
// its background, else its window's.
QColor Behind(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
  }
  return {};
}

// The text colour and the colour it is drawn on, as the style paints them.
std::pair<QColor, QColor> TextOn(QWidget* w) {
  const QPalette& pal = w->palette();
  if (qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w))
    return {pal.color(QPalette::ButtonText), pal.color(QPalette::Button)};
  if (qobject_cast<QLineEdit*>(w)) return {pal.color(QPalette::Text), pal.color(QPalette::Base)};
  return {pal.color(w->foregroundRole()), Behind(w)};
}

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xBE, 0xBE, 0xBE));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
  dark.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
  dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
  dark.setColor(QPalette::ButtonText, QColor(0xDD, 0xDD, 0xDD));
  return dark;
}

// Texts whose design gives them a colour of their own; the others on a fixed
// background are black.
const std::map<std::string, QColor> kDesignColours = {
    {"frmAbout/Label1_1", QColor(0x00, 0x00, 0xFF)},
    {"frmAbout/Label1_4", QColor(0xFF, 0x00, 0x00)},
    {"frmMicroPauze/Label1", QColor(0x80, 0x00, 0x00)},
    {"frmMicroPauze/Label2", QColor(0x80, 0x00, 0x00)},
};

// Windows whose design fixes their background colour.
bool OnFixedBackground(const std::string& name) {
  return name.rfind("frmMain/", 0) == 0 || name.rfind("frmInstellingen/", 0) == 0 ||
         name.rfind("frmAbout/", 0) == 0;
}

class PaletteScope {
 public:
  explicit PaletteScope(const QPalette& p) : saved_(QApplication::palette()) {
    QApplication::setPalette(p);
  }
  ~PaletteScope() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

void ExpectReadable(const EveryWindow& all) {
  const std::vector<TextControl> controls = TextControls(all);
  ASSERT_GT(controls.size(), 30u);
  for (const TextControl& c : controls) {
    SCOPED_TRACE(c.name);
    const auto [text, back] = TextOn(c.widget);
    const auto design = kDesignColours.find(c.name);
    if (design != kDesignColours.end()) {
      EXPECT_EQ(text, design->second);
    } else if (OnFixedBackground(c.name) && !qobject_cast<QPushButton*>(c.widget) &&
               !qobject_cast<QLineEdit*>(c.widget) && !qobject_cast<QComboBox*>(c.widget)) {
      EXPECT_EQ(text, QColor(Qt::black));
    }
    // The design's red disclaimer on orange (2.5:1) is the one text below
    // 4.5:1, with any palette.
    if (c.name == "frmAbout/Label1_4") continue;
    EXPECT_GE(Contrast(text, back), 4.5)
        << text.name().toStdString() << " on " << back.name().toStdString();
  }
}

}  // namespace

TEST(TextColours, DarkPaletteBeforeTheWindowsAreMade) {
  PaletteScope dark(DarkPalette());
  EveryWindow all;
  ExpectReadable(all);
  SaveShots(all, "-dark");
}

TEST(TextColours, DarkPaletteWhileTheWindowsAreOpen) {
  EveryWindow all;
  for (const auto& w : all.Windows()) w.window->show();
  PaletteScope dark(DarkPalette());
  QApplication::processEvents();
  ExpectReadable(all);
  for (const auto& w : all.Windows()) w.window->hide();
}

TEST(TextColours, LightPalette) {
  EveryWindow all;
  ExpectReadable(all);
}

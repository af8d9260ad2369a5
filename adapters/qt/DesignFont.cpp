#include "adapters/qt/DesignFont.h"

#include <QStringList>

namespace {
// Installed families that stand in for a design font, closest first. The
// small UI faces (MS Sans Serif, Tahoma) need a narrow face with a 13-pixel
// line at 8 points, or their texts no longer fit the designed boxes.
QStringList StandIns(const QString& family) {
  if (family == "Verdana") return {"DejaVu Sans", "Bitstream Vera Sans"};
  if (family == "Arial") return {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
  return {"DejaVu Sans Condensed", "DejaVu Sans"};
}
}  // namespace

QFont DesignFont(const QString& family, double points, bool bold, bool underline) {
  QFont font;
  QStringList families{family};
  families += StandIns(family);
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(qRound(points * 96.0 / 72.0));  // design sizes are at 96 dots per inch
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

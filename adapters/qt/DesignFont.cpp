/*
 * Builds a font from a list of families tried in order, the requested one first.
 */
#include "adapters/qt/DesignFont.h"

#include <QStringList>

QFont DesignFont(const QString& family, double points, bool bold, bool underline) {
  QFont font;
  font.setFamilies(QStringList{family, "DejaVu Sans", "Liberation Sans", "Sans Serif"});
  // Guides Qt's choice when no listed family is installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

#include "adapters/qt/QtBreakViewFactory.h"

#include "adapters/qt/QtMicroPauzeView.h"
#include "adapters/qt/QtPauzeView.h"

std::unique_ptr<IPauzeView> QtBreakViewFactory::CreatePauzeView() {
  return std::make_unique<QtPauzeView>();
}

std::unique_ptr<IMicroPauzeView> QtBreakViewFactory::CreateMicroPauzeView() {
  return std::make_unique<QtMicroPauzeView>();
}

QFont DesignFont(const QString& family, double points, bool bold) {
  QFont font;
  font.setFamilies({family});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

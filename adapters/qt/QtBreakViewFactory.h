#pragma once
// Makes the Qt windows of the break screen and the microbreak window.
#include <QFont>
#include <QString>

#include "ui/breaks/BreakViewFactory.h"

class QtBreakViewFactory : public IBreakViewFactory {
 public:
  std::unique_ptr<IPauzeView> CreatePauzeView() override;
  std::unique_ptr<IMicroPauzeView> CreateMicroPauzeView() override;
};

// A design font: the named family where it is installed, otherwise the
// closest sans-serif font the system offers.
QFont DesignFont(const QString& family, double points, bool bold);

#pragma once
// Makes the Qt windows of the break screen and the microbreak window.
#include "ui/breaks/BreakViewFactory.h"

class QtBreakViewFactory : public IBreakViewFactory {
 public:
  std::unique_ptr<IPauzeView> CreatePauzeView() override;
  std::unique_ptr<IMicroPauzeView> CreateMicroPauzeView() override;
};

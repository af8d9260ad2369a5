#pragma once
// Makes a fresh, unshown window for each showing of a break window.
#include <memory>

#include "ui/breaks/MicroPauzeView.h"
#include "ui/breaks/PauzeView.h"

class IBreakViewFactory {
 public:
  virtual ~IBreakViewFactory() = default;
  virtual std::unique_ptr<IPauzeView> CreatePauzeView() = 0;
  virtual std::unique_ptr<IMicroPauzeView> CreateMicroPauzeView() = 0;
};

/*
 * Each call builds a new window and hands its ownership to the caller; no window is kept here.
 */
#include "adapters/qt/QtBreakViewFactory.h"

#include "adapters/qt/QtMicroPauzeView.h"
#include "adapters/qt/QtPauzeView.h"

std::unique_ptr<IPauzeView> QtBreakViewFactory::CreatePauzeView() {
  return std::make_unique<QtPauzeView>();
}

std::unique_ptr<IMicroPauzeView> QtBreakViewFactory::CreateMicroPauzeView() {
  return std::make_unique<QtMicroPauzeView>();
}

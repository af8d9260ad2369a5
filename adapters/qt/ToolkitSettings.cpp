#include "adapters/qt/ToolkitSettings.h"

#include <QThreadPool>

#include <cstdlib>

namespace {
constexpr const char* kNoSharedImages = "QT_XCB_NO_MITSHM";
}

ToolkitSettings::ToolkitSettings() {
  if (std::getenv(kNoSharedImages)) return;
  setHere_ = setenv(kNoSharedImages, "1", 0) == 0;
}

void ToolkitSettings::Read() {
  if (setHere_) unsetenv(kNoSharedImages);
  setHere_ = false;
  // The toolkit splits a large paint (the break screen's 300 x 200 Ignore
  // button) over the shared thread pool and waits for the parts: one helper
  // thread is woken for them, not one per pair of cores.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

// Drives the tray icon control for the end-to-end tests: the program icon
// with a tooltip (the first argument, "Break in: 00:59:59" without one), in
// EventMode 1, refreshed once a second as the monitor does. Prints "shown"
// once the icon was handed to the tray, and "MouseClick <button>" for every
// click event.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "adapters/qt/ProgramIcon.h"
#include "adapters/qt/QtControlWindow.h"
#include "adapters/qt/QtImageList.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtShellNotify.h"
#include "adapters/qt/QtToolkit.h"
#include "tray/PropertyBag.h"
#include "tray/Tray.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::string tip = argc > 1 ? argv[1] : "Break in: 00:59:59";

  QtToolkit toolkit;
  QtRuntime runtime;
  QtShellNotify shell;
  QtImageList images;
  QtControlWindow window;  // never shown: its handle takes the tray's callbacks
  Tray Tray1(window, shell, images, toolkit, runtime);
  PropertyBag stored{{"EventMode", int32_t{1}}, {"TrayImage", ProgramIconPicture()}};
  Tray1.Control_ReadProperties(stored);
  Tray1.MouseClick = [](int32_t& Button) {
    std::printf("MouseClick %d\n", Button);
    std::fflush(stdout);
  };

  Tray1.SetTrayToolTip(tip);
  Tray1.Show(true);
  std::printf("shown\n");
  std::fflush(stdout);

  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    Tray1.SetTrayToolTip(tip);
    Tray1.Show(Tray1.IsVisible());
  });
  tick.start(1000);
  return app.exec();
}

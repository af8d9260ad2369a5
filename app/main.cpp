// Start-up: one QApplication, the Linux adapters, the monitor and its tick.
// Placeholder wiring until the main window and tray icon exist: the monitor
// runs with a hidden window and prints its tray tooltip changes.
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "adapters/posix/PosixClock.h"
#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtToolkit.h"
#include "adapters/qt/QtWindow.h"
#include "adapters/x11/X11Input.h"
#include "monitor/Monitor.h"
#include "monitor/modGlobals.h"

namespace {
struct PlaceholderWindow : IMonitorWindow {
  QtWindow form;
  QtControl label1{new QLabel("0", form.Client())};
  QtControl lblBreak_{new QLabel("3600", form.Client())};
  QtControl lblMicro{new QLabel("0", form.Client())};
  IWindow& Form() override { return form; }
  IControl& Label1() override { return label1; }
  IControl& lblBreak() override { return lblBreak_; }
  IControl& lblMicroPauzeTeller() override { return lblMicro; }
};
struct PrintingTray : ITrayIcon {
  bool shown = false;
  std::string tip;
  void Show(bool up) override {
    shown = up;
    if (up) std::printf("%s\n", tip.c_str());
    std::fflush(stdout);
  }
  std::string TrayToolTip() const override { return tip; }
  void SetTrayToolTip(const std::string& t) override { tip = t; }
  bool IsVisible() const override { return shown; }
};
struct NoBreakWindows : IBreakWindows {
  void ShowPauzeModal() override { std::printf("break screen\n"); }
  void ShowMicroPauzeModal() override { std::printf("microbreak\n"); }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QtToolkit toolkit;
  PosixClock clock;
  auto input = CreateX11Input();
  PlaceholderWindow window;
  PrintingTray tray;
  NoBreakWindows breaks;
  Monitor monitor(toolkit, window, tray, breaks, *input, clock);
  if (!monitor.FormLoad([] {
        modGlobals.g_TijdTotPauze = modGlobals.g_SecondsToBreak = 3600;
        modGlobals.g_MinimumPauze = 300;
        modGlobals.g_Message = "Break!";
        modGlobals.g_MicroPauzeTijd = modGlobals.g_SecondsToMicroBreak = 300;
        modGlobals.g_IgnoreTime = 30;
        modGlobals.g_MaximizeBreakScreen = true;
      }))
    return 1;
  return app.exec();
}

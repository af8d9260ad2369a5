// Start-up: one QApplication that lives in the tray, the Linux adapters, the
// main window with its monitor, single-instance and session-end handling.
#include <QApplication>
#include <cstdio>

#include "adapters/posix/PosixClock.h"
#include "adapters/qt/ProgramIcon.h"
#include "adapters/qt/QtControlWindow.h"
#include "adapters/qt/QtImageList.h"
#include "adapters/qt/QtMainView.h"
#include "adapters/qt/QtShellNotify.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtToolkit.h"
#include "adapters/qt/SessionEnd.h"
#include "adapters/qt/SingleInstance.h"
#include "adapters/x11/X11Input.h"
#include "monitor/modGlobals.h"
#include "platform/Controls.h"
#include "tray/PropertyBag.h"
#include "tray/Tray.h"
#include "ui/main/frmMain.h"

namespace {
// Stand-ins until the break windows, dialogs and store are wired.
struct PendingBreaks : IBreakWindows {
  void ShowPauzeModal() override {}
  void ShowMicroPauzeModal() override {}
};
struct PendingDialogs : IMainDialogs {
  void ShowInstellingen() override {}
  void ShowAbout() override {}
  void ShowOefeningen() override {}
};
void DefaultSettings() {
  auto& g = modGlobals;
  g.g_TijdTotPauze = g.g_SecondsToBreak = 3600;
  g.g_MinimumPauze = 300;
  g.g_Message = "Break!";
  g.g_MicroPauzeTijd = g.g_SecondsToMicroBreak = 300;
  g.g_IgnoreTime = 30;
  g.g_MaximizeBreakScreen = true;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("rsitempolino");
  QApplication::setQuitOnLastWindowClosed(false);

  SingleInstance instance;
  if (!instance.Acquire()) return 0;  // the running one shows its window instead

  QApplication::setWindowIcon(ProgramIcon());
  QtToolkit toolkit;
  QtRuntime runtime;
  PosixClock clock;
  auto input = CreateX11Input();
  // Declared in this order so that the tray control goes before the main
  // window that hosts it, and the shell's icons after the control.
  QtShellNotify shell;
  QtImageList images;
  QtMainView view;
  auto* tray1Window = new QtControlWindow(view.Tray1Surface());  // owned by the view
  Tray tray(*tray1Window, shell, images, toolkit, runtime);
  PropertyBag tray1Stored{{"EventMode", int32_t{1}}, {"TrayImage", ProgramIconPicture()}};
  tray.UserControl_ReadProperties(tray1Stored);
  PendingBreaks breaks;
  PendingDialogs dialogs;
  frmMain form(toolkit, view, tray, breaks, *input, clock, dialogs);
  tray.MouseClick = [&form](int32_t& Button) { form.Tray1_MouseClick(Button); };

  instance.onShowRequest = [&form] {
    int32_t button = 1;
    form.Tray1_MouseClick(button);
  };
  SessionEnd sessionEnd([&view] {
    QtWindow::SetSessionEnding(true);
    view.RequestClose(vbAppWindows);
  });

  view.SetVisible(true);  // the start-up window; its load step minimizes it
  const std::string error = form.Form_Load(DefaultSettings);
  if (!error.empty()) {
    // Without its load step the program could not be reached: end it.
    std::fprintf(stderr, "rsitempolino: %s\n", error.c_str());
    return 1;
  }
  return app.exec();
}

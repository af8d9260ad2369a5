// Opens the settings dialog, the About box or the tips window with the real
// Qt views, one after another as the arguments name them ("settings",
// "about", "tips"), and prints on standard output what each received:
//   shown <control>=<text> ...   the settings dialog's controls once activated
//   store chkStartup=<0|1> g_...=<value> ... lblBreak=<text> lblPauzeTijd=<text>
//   open <file>                 a link handed to the shell
//   closed <window>             the window has closed
// The record starts with the settings a fresh installation loads.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <string>

#include "adapters/qt/QtControl.h"
#include "adapters/qt/QtDialogViews.h"
#include "adapters/qt/QtShellExecute.h"
#include "adapters/qt/QtToolkit.h"
#include "monitor/modGlobals.h"

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Reports each link, then hands it to the desktop.
struct PrintingShell : IShell {
  QtShellExecute shell;
  intptr_t ShellExecuteA(IWindow* hwnd, const char* op, const char* file, const char* params,
                         const char* dir, int show) override {
    Print(std::string("open ") + (file ? file : ""));
    return shell.ShellExecuteA(hwnd, op, file, params, dir, show);
  }
};

// Reports the settings dialog's controls once its activation has filled them.
void WatchSettingsDialog() {
  static QTimer poll;
  static QWidget* reported = nullptr;
  QObject::connect(&poll, &QTimer::timeout, [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != "frmInstellingen" || !top->isVisible() || top == reported) continue;
      auto* work = top->findChild<QLineEdit*>("txtMiniBreak");
      if (!work || work->text().isEmpty()) continue;
      reported = top;
      std::string line = "shown";
      for (const char* name : {"txtMiniBreak", "txtMinimumPauze", "txtPauzeKreet"})
        line += std::string(" ") + name + "=" +
                top->findChild<QLineEdit*>(name)->text().toStdString();
      for (const char* name : {"cmbMicropauzes", "cmbIgnoreTime"})
        line += std::string(" ") + name + "=" +
                top->findChild<QComboBox*>(name)->currentText().toStdString();
      for (const char* name : {"chkMaxBreakScreen", "chkStartup"})
        line += std::string(" ") + name + "=" +
                std::to_string(top->findChild<QCheckBox*>(name)->isChecked() ? 1 : 0);
      Print(line);
    }
  });
  poll.start(50);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  auto& g = modGlobals;
  g.g_TijdTotPauze = g.g_SecondsToBreak = 3600;
  g.g_MinimumPauze = 300;
  g.g_Message = "Break!";
  g.g_MicroPauzeTijd = g.g_SecondsToMicroBreak = 300;
  g.g_IgnoreTime = 30;
  g.g_MaximizeBreakScreen = true;

  QtToolkit toolkit;
  PrintingShell shell;
  QtDialogViews views;
  QLabel lblBreakWidget("3600"), lblPauzeWidget("0");
  QtControl lblBreak(&lblBreakWidget), lblPauzeTijd(&lblPauzeWidget);
  Dialogs dialogs(views, toolkit, shell, lblBreak, lblPauzeTijd, [&](int chkStartup) {
    Print("store chkStartup=" + std::to_string(chkStartup) +
          " g_TijdTotPauze=" + std::to_string(g.g_TijdTotPauze) +
          " g_MinimumPauze=" + std::to_string(g.g_MinimumPauze) +
          " g_MicroPauzeTijd=" + std::to_string(g.g_MicroPauzeTijd) +
          " g_IgnoreTime=" + std::to_string(g.g_IgnoreTime) +
          " g_MaximizeBreakScreen=" + std::to_string(g.g_MaximizeBreakScreen ? 1 : 0) +
          " g_SecondsToBreak=" + std::to_string(g.g_SecondsToBreak) +
          " lblBreak=" + lblBreak.Caption() + " lblPauzeTijd=" + lblPauzeTijd.Caption() +
          " g_Message=" + g.g_Message);
  });
  WatchSettingsDialog();
  Print("homepage " + frmAbout::HomePage());
  Print("mail " + frmAbout::MailTarget());

  for (int i = 1; i < argc; ++i) {
    const std::string which = argv[i];
    if (which == "settings") dialogs.ShowInstellingen();
    else if (which == "about") dialogs.ShowAbout();
    else if (which == "tips") dialogs.ShowOefeningen();
    else {
      std::fprintf(stderr, "unknown window %s\n", which.c_str());
      return 2;
    }
    Print("closed " + which);
  }
  return 0;
}

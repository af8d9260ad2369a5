// Start-up: one QApplication that lives in the tray, the Linux adapters, the
// main window with its monitor, single-instance and session-end handling.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "adapters/canberra/CanberraSound.h"
#include "adapters/posix/FreeMemory.h"
#include "adapters/posix/PosixClock.h"
#include "adapters/posix/PosixRegistry.h"
#include "adapters/posix/XdgUserFiles.h"
#include "adapters/qt/DesktopEntry.h"
#include "adapters/qt/DesktopScreenLocker.h"
#include "adapters/qt/NativeWindow.h"
#include "adapters/qt/PluginFreeStyle.h"
#include "adapters/qt/ProgramIcon.h"
#include "adapters/qt/QtBreakViewFactory.h"
#include "adapters/qt/QtControlWindow.h"
#include "adapters/qt/QtCoverWindows.h"
#include "adapters/qt/QtDesktopNotifier.h"
#include "adapters/qt/QtDialogViews.h"
#include "adapters/qt/QtImageList.h"
#include "adapters/qt/QtMainView.h"
#include "adapters/qt/QtShellExecute.h"
#include "adapters/qt/QtStatisticsView.h"
#include "adapters/qt/QtShellNotify.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtToolkit.h"
#include "adapters/qt/OverlayMirror.h"
#include "adapters/qt/QtWindow.h"
#include "adapters/qt/SessionEnd.h"
#include "adapters/qt/SingleInstance.h"
#include "app/CommandLine.h"
#include "app/NoTrayHost.h"
#include "app/Program.h"
#include "app/SessionChoice.h"
#include "adapters/qt/ToolkitSettings.h"
#include "platform/Controls.h"
#include "platform/MsgBox.h"
#include "ui/main/MainMenu.h"
#include "adapters/qt/QtText.h"
#include "text/Format.h"

int main(int argc, char** argv) {
  KeepLargeBlocksApart();
  // The user's language for every text, the command line's answers too.
  QtRuntime runtime;
  const std::vector<std::string> languages = text::LoadUserCatalogues(runtime);
  // Answered before anything else: no display and no running instance needed.
  const CommandLine command = ParseCommandLine({argv + 1, argv + argc});
  if (command.action != CommandLine::Action::Start) {
    std::FILE* to = command.action == CommandLine::Action::UsageError ? stderr : stdout;
    std::fputs(command.text.c_str(), to);
    if (std::fflush(to) != 0) {  // such as a full disk behind the redirection
      std::fprintf(stderr, "rsitempolino: %s\n",
                   text::Format(tx("cannot write the answer: %s"), {std::strerror(errno)}).c_str());
      return 1;
    }
    return command.status;
  }

  // Without a display Qt would abort; say why and end instead.
  if (const std::string error = ChooseQtPlatform(); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  ToolkitSettings toolkitSettings;
  QApplication app(argc, argv);
  toolkitSettings.Read();
  QApplication::setApplicationName("rsitempolino");
  // The windows belong to the installed desktop entry: its name is their
  // Wayland app id and their X11 window class.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopEntryName));
  NativeUseWindowClass(kDesktopEntryName);
  QApplication::setQuitOnLastWindowClosed(false);
  // The chosen style, with the menu bar's one icon read without image plugins.
  QApplication::setStyle(new PluginFreeStyle(QApplication::style()->name()));

  SingleInstance instance;
  // A later start hands over its activation token, for the running one to
  // come to the front with.
  const auto request = [] {
    SingleInstance::Fields fields;
    if (const std::string token = ActivationTokenForShow(); !token.empty()) fields["token"] = token;
    return fields;
  };
  switch (instance.Acquire(request)) {
    case SingleInstance::Start::First:
      break;
    case SingleInstance::Start::Shown:
      return 0;  // the running one shows its window instead
    case SingleInstance::Start::NoAnswer:
      return 1;  // said on standard error
  }
  ForgetLaunchToken();

  QApplication::setWindowIcon(ProgramIcon());
  // Break windows above full-screen ones, where the compositor allows it.
  OverlayMirror::SetShell(ConnectSessionOverlayShell());
  QtToolkit toolkit;
  // Qt's own texts (a text box's context menu) in the language of the
  // program's catalogue, where Qt's translations are installed
  // (qt6-translations-l10n).
  QTranslator qtTexts;
  for (const std::string& language : languages) {
    if (qtTexts.load(QString::fromStdString("qtbase_" + language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(&qtTexts);
      break;
    }
  }
  PosixClock clock;
  SessionInput input = CreateSessionInput();
  // What the store has to tell while the program starts (a damaged store set
  // aside) waits until the start is done: the tray icon and the countdowns
  // do not wait for the user to read it.
  bool starting = true;
  std::vector<std::string> startMessages;
  PosixRegistry registry(XdgConfigHome(), [&](const std::string& message) {
    if (starting) startMessages.push_back(message);
    else toolkit.MsgBox(message, box::Exclamation);
  });
  // Declared in this order so that the tray control goes before the main
  // window that hosts it, and the shell's icons after the control.
  QtShellNotify shell;
  QtImageList images;
  QtMainView view;
  auto* tray1Window = new QtControlWindow(view.Tray1Surface());  // owned by the view
  QtBreakViewFactory breakViews;
  QtCoverWindows covers;
  QtDialogViews dialogViews(view.Widget());
  QtShellExecute shellExecute;
  // Pause, warning and the break that waits for full-screen programs.
  QtDesktopNotifier notifier([&shell, tray1Window] { return shell.TrayIcon(tray1Window->hWnd(), 1); });
  auto fullScreen = CreateSessionFullScreenProbe();
  // The break's sounds and the screen lock.
  CanberraSound sound;
  DesktopScreenLocker locker;
  // The record of activity and breaks, and its statistics window.
  XdgUserFiles userFiles(XdgDataHome());
  QtStatisticsViews statisticsViews;
  Program program({toolkit, runtime, clock, *input.input, registry, shell, images, shellExecute,
                   notifier, *fullScreen, sound, locker, userFiles},
                  {view, view, view, view, statisticsViews, *tray1Window, ProgramIconPicture(),
                   breakViews, covers, dialogViews});
  // A window shown modally (a dialog, a break window) is brought to the
  // front by a tray click, so that it can never be lost behind others;
  // else the main window, un-minimized. A later start's activation token
  // goes with its request.
  std::string showToken;
  program.afterTrayClick = [&view, &showToken] {
    QtWindow::FrontAfterRequest(view, std::exchange(showToken, {}));
  };
  instance.onShowRequest = [&program, &showToken](const SingleInstance::Fields& fields) {
    const auto token = fields.find("token");
    showToken = token != fields.end() ? token->second : std::string();
    program.ShowMainWindow();
    showToken.clear();
  };
  SessionEnd sessionEnd([&view] {
    QtWindow::SetSessionEnding(true);
    view.RequestClose(UnloadReason::SessionEnds);
  });

  // Where the tray shows a menu of its own (StatusNotifierItem hosts), the
  // icon's menu is the main window's, after an item that opens the window.
  shell.SetIconMenu(tray1Window->hWnd(), 1, qtx(kTrayMenuOpenCaption),
                    view.MainMenu(), view.Widget());

  // The start-up window loads minimized and so stays hidden in the tray.
  const std::string error = program.Load();
  if (!error.empty()) {
    // Without its load step the program could not be reached: end it.
    std::fprintf(stderr, "rsitempolino: %s\n", error.c_str());
    return 1;
  }
  KeepReachableWithoutTrayHost(view, shell, [&view](int milliseconds, std::function<void()> run) {
    QTimer::singleShot(milliseconds, view.Widget(), std::move(run));
  });
  if (!input.seen) ShowActivityNotSeen();
  starting = false;
  if (!startMessages.empty())
    QTimer::singleShot(0, [&] {
      for (const std::string& message : startMessages) toolkit.MsgBox(message, box::Exclamation);
      startMessages.clear();
    });
  return app.exec();
}

// Start-up on Windows: the Win32 adapters, the main window with its monitor,
// single-instance and session-end handling, then the message loop.
#include "adapters/win32/SingleInstance.h"
#include "adapters/win32/Win32BreakServices.h"
#include "adapters/win32/Win32BreakViews.h"
#include "adapters/win32/Win32Clock.h"
#include "adapters/win32/Win32DialogViews.h"
#include "adapters/win32/Win32Features.h"
#include "adapters/win32/Win32ImageList.h"
#include "adapters/win32/Win32Input.h"
#include "adapters/win32/Win32MainView.h"
#include "adapters/win32/Win32Picture.h"
#include "adapters/win32/Win32Registry.h"
#include "adapters/win32/Win32Runtime.h"
#include "adapters/win32/Win32Shell.h"
#include "adapters/win32/Win32StatisticsView.h"
#include "adapters/win32/Win32UserFiles.h"
#include "adapters/win32/Win32ShellNotify.h"
#include "adapters/win32/Win32Toolkit.h"
#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeWindow.h"
#include "app/CommandLine.h"
#include "app/NoTrayHost.h"
#include "app/Program.h"
#include "app/SessionTable.h"
#include "platform/MsgBox.h"
#include "text/Translate.h"

// Windows builds each service one way: the session table says the same.
static_assert(FirstChoice(Platform::Windows, Session::Any, Concern::Windows) == Realisation::Win32Windows);
static_assert(FirstChoice(Platform::Windows, Session::Any, Concern::Activity) == Realisation::Win32Input);
static_assert(FirstChoice(Platform::Windows, Session::Any, Concern::FullScreen) ==
              Realisation::Win32FullScreen);
static_assert(FirstChoice(Platform::Windows, Session::Any, Concern::Tray) == Realisation::Win32NotifyIcon);

int main(int argc, char** argv) {
  // The user's language for every text, the command line's answers too.
  Win32Runtime runtime;
  text::LoadUserCatalogues(runtime);
  // Answered before anything else. A program started from the desktop has
  // no console: the answer comes in a message box then.
  const CommandLine command = ParseCommandLine({argv + 1, argv + argc});
  if (command.action != CommandLine::Action::Start) {
    const bool error = command.action == CommandLine::Action::UsageError;
    if (!native::WriteStandard(error, command.text))
      native::ShowMessageBox(0, command.text, kProgramTitle, error ? box::Exclamation : box::OkOnly);
    return command.status;
  }

  SingleInstance instance;
  switch (instance.Acquire()) {
    case SingleInstance::Start::First:
      break;
    case SingleInstance::Start::Shown:
      return 0;  // the running one shows its window instead
    case SingleInstance::Start::NoAnswer:
      native::WriteStandard(true, "rsitempolino: a copy of the program is already running but "
                                  "its window was not found. This start ends.\n");
      return 1;
  }

  Win32Toolkit toolkit;
  Win32Clock clock;
  Win32Input input;
  Win32Registry registry;
  // Declared in this order so that the tray control goes before the main
  // window that hosts it, and the shell's icons after the control.
  Win32ShellNotify shell;
  Win32ImageList images;
  Win32MainView view;
  Win32BreakViewFactory breakViews;
  Win32CoverWindows covers;
  Win32DialogViews dialogViews;
  Win32Shell shellExecute;
  // Pause, warning and the break that waits for full-screen programs.
  Win32Notifier notifier(view.Tray1Window());
  Win32FullScreenProbe fullScreen;
  // The break's sounds and the screen lock.
  Win32Sound sound;
  Win32ScreenLocker locker;
  // The record of activity and breaks, and its statistics window.
  Win32UserFiles userFiles;
  Win32StatisticsViews statisticsViews;
  Program program({toolkit, runtime, clock, input, registry, shell, images, shellExecute, notifier,
                   fullScreen, sound, locker, userFiles},
                  {view, view, view, view, statisticsViews, view.Tray1Window(), ProgramIconPicture(),
                   breakViews, covers, dialogViews});

  // A window shown modally (a dialog, a break window) is brought to the
  // front by a tray click, so that it can never be lost behind others.
  program.afterTrayClick = [] { Win32Window::BringModalToFront(); };

  instance.OnShowRequest([&program] { program.ShowMainWindow(); });
  // The end of the session, and the installer or uninstaller asking (after
  // the user agreed there): the program ends without a question.
  const auto endNow = [&view] {
    Win32Window::SetSessionEnding(true);
    view.RequestClose(UnloadReason::SessionEnds);
  };
  native::OnSessionEnd(endNow);
  instance.OnCloseRequest(endNow);

  // The start-up window loads minimized and so stays hidden in the tray.
  const std::string error = program.Load();
  if (!error.empty()) {
    // Without its load step the program could not be reached: end it.
    native::WriteStandard(true, "rsitempolino: " + error + "\n");
    return 1;
  }
  KeepReachableWithoutTrayHost(view, shell, native::RunAfter);
  return native::RunMessageLoop();
}

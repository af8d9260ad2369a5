#pragma once
// The program's own objects, the same on every platform: the tray control,
// the break windows, the dialogs, the main window's handlers with the
// monitor, the pause, warning and full-screen features, the break choices
// and the activity record with their menus, all wired to the services and windows the platform's
// start-up supplies.
#include <functional>
#include <string>

#include "log/ActivityRecorder.h"
#include "monitor/BreakChoices.h"
#include "monitor/Features.h"
#include "platform/CoverWindows.h"
#include "platform/FullScreenProbe.h"
#include "platform/ImageList.h"
#include "platform/Notifier.h"
#include "platform/Picture.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/ScreenLocker.h"
#include "platform/ShellExecute.h"
#include "platform/ShellNotify.h"
#include "platform/Sound.h"
#include "platform/Toolkit.h"
#include "platform/User32.h"
#include "platform/UserFiles.h"
#include "tray/Tray.h"
#include "ui/breaks/BreakViewFactory.h"
#include "ui/breaks/BreakWindows.h"
#include "ui/info/Dialogs.h"
#include "ui/main/BreakOptionsMenu.h"
#include "ui/main/FeatureMenu.h"
#include "ui/main/RecordMenu.h"
#include "ui/main/frmMain.h"
#include "ui/stats/frmStatistics.h"

struct PlatformServices {
  IToolkit& toolkit;
  IRuntime& runtime;
  IClock& clock;
  IInput& input;
  IRegistry& registry;
  IShellNotify& shellNotify;
  IImageList& images;
  IShell& shellExecute;
  INotifier& notifier;
  IFullScreenProbe& fullScreen;
  ISound& sound;
  IScreenLocker& locker;
  IUserFiles& userFiles;
};

struct PlatformWindows {
  IMainView& main;
  IFeatureMenuView& featureMenu;
  IBreakOptionsMenuView& breakOptionsMenu;
  IRecordMenuView& recordMenu;
  IStatisticsViewFactory& statisticsViews;
  IControlWindow& tray1;  // the tray control's own window on the main window
  Picture programIcon;    // the tray control's stored picture
  IBreakViewFactory& breakViews;
  ICoverWindows& covers;
  IDialogViews& dialogViews;
};

class Program {
 public:
  Program(const PlatformServices& services, const PlatformWindows& windows);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The main window's load step: the settings, the features and their
  // menu. Empty when it worked, otherwise the failure (the program cannot
  // be reached then and ends).
  std::string Load();
  // What a click on the tray icon does: the main window shown (unless a
  // break window is open).
  void ShowMainWindow();
  // Runs after every click on the tray icon and every ShowMainWindow.
  std::function<void()> afterTrayClick;

 private:
  void TrayClick(int32_t& Button);

  IRegistry& registry_;
  IRuntime& runtime_;
  Tray tray_;
  BreakWindows breaks_;
  Dialogs dialogs_;
  frmMain form_;
  Features features_;
  FeatureMenu featureMenu_;
  BreakChoices breakChoices_;
  BreakOptionsMenu breakOptionsMenu_;
  ActivityRecorder recorder_;
  Statistics statistics_;
  RecordMenu recordMenu_;
};

/*
 * Builds the program's parts from the platform's services and windows and connects them: tray,
 * breaks and dialogs go into the main form, while features, break choices and recorder are
 * attached to the form's monitor. Load then fills them with their stored state from within
 * Form_Load. The callbacks set here keep the address of this Program, so it has to stay in place
 * while they can be called.
 */
#include "app/Program.h"

#include "settings/SettingsStore.h"
#include "tray/PropertyBag.h"

Program::Program(const PlatformServices& s, const PlatformWindows& w)
    : registry_(s.registry),
      runtime_(s.runtime),
      tray_(w.tray1, s.shellNotify, s.images, s.toolkit, s.runtime),
      breaks_(s.toolkit, s.clock, s.runtime, w.breakViews),
      dialogs_(
          w.dialogViews, s.toolkit, s.shellExecute, w.main.lblBreak(), w.main.lblPauzeTijd(),
          [&registry = s.registry, &runtime = s.runtime, &toolkit = s.toolkit](int chkStartup) {
            SafeGlobalsToRegistry(registry, runtime, toolkit, chkStartup);
          },
          [&registry = s.registry, &runtime = s.runtime] {
            return StartupBoxChecked(registry, runtime);
          },
          BuiltAboutLinks(s.runtime.ReadmeLink())),
      form_(s.toolkit, w.main, tray_, breaks_, s.input, s.clock, dialogs_),
      features_(s.clock, s.registry, s.notifier, s.fullScreen),
      featureMenu_(w.featureMenu, features_, form_.monitor()),
      breakChoices_(s.registry, s.sound, s.locker, s.notifier),
      breakOptionsMenu_(w.breakOptionsMenu, breakChoices_, form_.monitor()),
      recorder_(s.registry, s.runtime, s.clock, s.toolkit, s.userFiles),
      statistics_(w.statisticsViews, s.userFiles, s.clock, s.toolkit),
      recordMenu_(w.recordMenu, recorder_, form_.monitor(), [this, &main = w.main] {
        // Not hidden behind the main window, which a break may have left on top.
        main.Form().SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // On() is asked at each click, so the window gets the recorder's state of that moment.
        statistics_.Show(recorder_.On());
      }) {
  // Tray1's stored settings, as the main window keeps them.
  PropertyBag tray1Stored{{"EventMode", int32_t{1}}, {"TrayImage", w.programIcon}};
  tray_.Control_ReadProperties(tray1Stored);
  breaks_.SetCoverWindows(&w.covers);
  tray_.MouseClick = [this](int32_t& Button) { TrayClick(Button); };
  form_.monitor().SetFeatures(&features_);
  form_.monitor().SetBreakChoices(&breakChoices_);
  form_.monitor().SetRecord(&recorder_);
  // The record hears of every pause begun or ended, after the menu.
  features_.onPauseChanged = [this, menu = features_.onPauseChanged] {
    // The handler found in features_ before this one replaced it, kept as a copy; it may be empty.
    if (menu) menu();
    recorder_.PauseChanged(features_.Paused());
  };
}

std::string Program::Load() {
  return form_.Form_Load([this] {
    LoadSettings(registry_, runtime_);
    features_.Load();
    featureMenu_.Refresh();
    breakChoices_.Load();
    breakOptionsMenu_.Refresh();
    recorder_.RemoveOldFiles();
    // Has to follow features_.Load(), whose pause state it starts from; later changes reach the
    // recorder through onPauseChanged.
    recorder_.Load(features_.Paused());
    recordMenu_.Refresh();
  });
}

void Program::ShowMainWindow() {
  // Going through TrayClick runs afterTrayClick as well, just as a click on the icon does.
  int32_t button = 1;
  TrayClick(button);
}

void Program::TrayClick(int32_t& Button) {
  form_.Tray1_MouseClick(Button);
  if (afterTrayClick) afterTrayClick();
}

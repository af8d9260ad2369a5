#pragma once
// The windows the main window's menu opens. Each call creates a fresh view
// and its handlers, shows the window modally and discards both once it has
// closed.
#include <memory>

#include "platform/Controls.h"
#include "platform/ShellExecute.h"
#include "platform/Toolkit.h"
#include "settings/frmInstellingen.h"
#include "ui/info/frmAbout.h"
#include "ui/info/frmOefeningen.h"
#include "ui/main/MainDialogs.h"

// Makes the windows' views, each in its design state.
class IDialogViews {
 public:
  virtual ~IDialogViews() = default;
  virtual std::unique_ptr<IInstellingenView> CreateInstellingen() = 0;
  virtual std::unique_ptr<IAboutView> CreateAbout() = 0;
  virtual std::unique_ptr<IOefeningenView> CreateOefeningen() = 0;
};

class Dialogs : public IMainDialogs {
 public:
  // lblBreak and lblPauzeTijd are the main window's labels that the settings
  // dialog's Ok writes; safeGlobalsToRegistry is the store routine it calls
  // and runAtLogon tells the dialog whether the log-on entry exists.
  Dialogs(IDialogViews& views, IToolkit& toolkit, IShell& shell, IControl& lblBreak,
          IControl& lblPauzeTijd, frmInstellingen::SafeGlobalsToRegistryFn safeGlobalsToRegistry,
          frmInstellingen::RunAtLogonFn runAtLogon = {},
          AboutLinks aboutLinks = BuiltAboutLinks(""));

  void ShowInstellingen() override;
  void ShowAbout() override;
  void ShowOefeningen() override;

 private:
  IDialogViews& views_;
  IToolkit& toolkit_;
  IShell& shell_;
  IControl& lblBreak_;
  IControl& lblPauzeTijd_;
  frmInstellingen::SafeGlobalsToRegistryFn safeGlobalsToRegistry_;
  frmInstellingen::RunAtLogonFn runAtLogon_;
  AboutLinks aboutLinks_;
};

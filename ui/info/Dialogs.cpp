/*
 * Opens the settings, About and exercise windows modally. For the first two, a handler is built
 * around the fresh view before it shows; the exercise window runs with its view alone.
 */
#include "ui/info/Dialogs.h"

Dialogs::Dialogs(IDialogViews& views, IToolkit& toolkit, IShell& shell, IControl& lblBreak,
                 IControl& lblPauzeTijd,
                 frmInstellingen::SafeGlobalsToRegistryFn safeGlobalsToRegistry,
                 frmInstellingen::RunAtLogonFn runAtLogon, AboutLinks aboutLinks)
    : views_(views), toolkit_(toolkit), shell_(shell), lblBreak_(lblBreak),
      lblPauzeTijd_(lblPauzeTijd), safeGlobalsToRegistry_(std::move(safeGlobalsToRegistry)),
      runAtLogon_(std::move(runAtLogon)), aboutLinks_(std::move(aboutLinks)) {}

void Dialogs::ShowInstellingen() {
  std::unique_ptr<IInstellingenView> view = views_.CreateInstellingen();
  // Must follow the view's declaration: locals are destroyed in reverse, so the view outlives the
  // handler that was given a reference to it.
  frmInstellingen form(*view, toolkit_, lblBreak_, lblPauzeTijd_, safeGlobalsToRegistry_,
                       runAtLogon_);
  view->Form().ShowModal();
}

void Dialogs::ShowAbout() {
  std::unique_ptr<IAboutView> view = views_.CreateAbout();
  frmAbout form(*view, toolkit_, shell_, aboutLinks_);
  view->Form().ShowModal();
}

void Dialogs::ShowOefeningen() {
  std::unique_ptr<IOefeningenView> view = views_.CreateOefeningen();
  view->Form().ShowModal();
}

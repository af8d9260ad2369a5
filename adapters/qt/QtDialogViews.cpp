/*
 * Each call makes a fresh view that the caller owns, so the dialogs' code can work through the
 * interfaces without naming a Qt class.
 */
#include "adapters/qt/QtDialogViews.h"

#include "adapters/qt/QtAboutView.h"
#include "adapters/qt/QtInstellingenView.h"
#include "adapters/qt/QtOefeningenView.h"

std::unique_ptr<IInstellingenView> QtDialogViews::CreateInstellingen() {
  return std::make_unique<QtInstellingenView>();
}

std::unique_ptr<IAboutView> QtDialogViews::CreateAbout() { return std::make_unique<QtAboutView>(); }

std::unique_ptr<IOefeningenView> QtDialogViews::CreateOefeningen() {
  return std::make_unique<QtOefeningenView>();
}

/*
 * Makes each dialog view on request, hands it to the caller and ties its window to the one owner
 * given at construction.
 */
#include "adapters/qt/QtDialogViews.h"

#include "adapters/qt/QtAboutView.h"
#include "adapters/qt/QtInstellingenView.h"
#include "adapters/qt/QtOefeningenView.h"

namespace {

// Works for any view with a Window() that has SetOwner; the owner is set before the caller can
// show the view.
template <typename View>
std::unique_ptr<View> Owned(std::unique_ptr<View> view, QWidget* owner) {
  view->Window().SetOwner(owner);
  return view;
}

}  // namespace

std::unique_ptr<IInstellingenView> QtDialogViews::CreateInstellingen() {
  return Owned(std::make_unique<QtInstellingenView>(), owner_);
}

std::unique_ptr<IAboutView> QtDialogViews::CreateAbout() {
  return Owned(std::make_unique<QtAboutView>(), owner_);
}

std::unique_ptr<IOefeningenView> QtDialogViews::CreateOefeningen() {
  return Owned(std::make_unique<QtOefeningenView>(), owner_);
}

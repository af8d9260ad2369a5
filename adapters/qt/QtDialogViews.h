#pragma once
// Makes the Qt views of the settings dialog, the About box and the exercise
// tips window.
#include "ui/info/Dialogs.h"

class QWidget;

class QtDialogViews : public IDialogViews {
 public:
  // The dialogs stay in front of owner, the window whose menu opens them.
  explicit QtDialogViews(QWidget* owner = nullptr) : owner_(owner) {}
  std::unique_ptr<IInstellingenView> CreateInstellingen() override;
  std::unique_ptr<IAboutView> CreateAbout() override;
  std::unique_ptr<IOefeningenView> CreateOefeningen() override;

 private:
  QWidget* owner_;
};

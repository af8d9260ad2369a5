#pragma once
// Makes the Qt views of the settings dialog, the About box and the exercise
// tips window.
#include "ui/info/Dialogs.h"

class QtDialogViews : public IDialogViews {
 public:
  std::unique_ptr<IInstellingenView> CreateInstellingen() override;
  std::unique_ptr<IAboutView> CreateAbout() override;
  std::unique_ptr<IOefeningenView> CreateOefeningen() override;
};

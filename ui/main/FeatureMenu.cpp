/*
 * Keeps the menu in step with Features, which holds the real state. Check item clicks store the
 * new value there and then redraw from what Features reports, while pause clicks also have the
 * monitor show the pause state.
 */
#include "ui/main/FeatureMenu.h"

FeatureMenu::FeatureMenu(IFeatureMenuView& view, Features& features, Monitor& monitor)
    : view_(view), features_(features), monitor_(monitor) {
  view_.SetFeatureEvents(this);
  features_.onPauseChanged = [this] { Refresh(); };
  Refresh();
}

FeatureMenu::~FeatureMenu() {
  // The callback captured this, so it must go before the menu does.
  features_.onPauseChanged = nullptr;
  view_.SetFeatureEvents(nullptr);
}

void FeatureMenu::Refresh() {
  view_.ShowPaused(features_.Paused());
  view_.SetWarnChecked(features_.WarnBeforeBreak());
  view_.SetFullScreenChecked(features_.WaitForFullScreen());
}

void FeatureMenu::mnuPause_Click(int minutes) {
  features_.Pause(minutes);
  monitor_.ShowPauseState();
}

void FeatureMenu::mnuResume_Click() {
  features_.Resume();
  monitor_.ShowPauseState();
}

void FeatureMenu::mnuWarn_Click(bool checked) {
  features_.SetWarnBeforeBreak(checked);
  Refresh();
}

void FeatureMenu::mnuFullScreen_Click(bool checked) {
  features_.SetWaitForFullScreen(checked);
  Refresh();
}

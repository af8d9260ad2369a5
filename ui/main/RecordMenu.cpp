/*
 * Passes the menu's record items on to the recorder and the statistics window, and after each
 * switch sets the check mark from the recorder's own state.
 */
#include "ui/main/RecordMenu.h"

#include <utility>

RecordMenu::RecordMenu(IRecordMenuView& view, ActivityRecorder& recorder, Monitor& monitor,
                       std::function<void()> showStatistics)
    : view_(view), recorder_(recorder), monitor_(monitor),
      showStatistics_(std::move(showStatistics)) {
  view_.SetRecordEvents(this);
  Refresh();
}

RecordMenu::~RecordMenu() { view_.SetRecordEvents(nullptr); }

void RecordMenu::Refresh() { view_.SetKeepRecordChecked(recorder_.On()); }

void RecordMenu::mnuStatistics_Click() {
  if (showStatistics_) showStatistics_();
}

void RecordMenu::mnuKeepRecord_Click(bool checked) {
  // Either pointer may be null: the recorder is then told the user is inactive, or not paused.
  const clsInputCheck* check = monitor_.m_InputCheck();
  const Features* features = monitor_.features();
  recorder_.SetOn(checked, check && check->bUserIsActive(), features && features->Paused());
  Refresh();
}

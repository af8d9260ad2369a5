/*
 * Links the break items of the menu to the stored choices and the monitor, registering for the
 * view's events for as long as it lives.
 */
#include "ui/main/BreakOptionsMenu.h"

BreakOptionsMenu::BreakOptionsMenu(IBreakOptionsMenuView& view, BreakChoices& choices,
                                   Monitor& monitor)
    : view_(view), choices_(choices), monitor_(monitor) {
  view_.SetBreakOptionsEvents(this);
  Refresh();
}

BreakOptionsMenu::~BreakOptionsMenu() { view_.SetBreakOptionsEvents(nullptr); }

void BreakOptionsMenu::Refresh() {
  for (const BreakOptionItem& item : kBreakOptionItems)
    view_.SetBreakOptionChecked(item.option, choices_.Option(item.option));
}

void BreakOptionsMenu::mnuTakeBreakNow_Click() { monitor_.TakeBreakNow(); }

void BreakOptionsMenu::mnuBreakOption_Click(BreakOption option, bool checked) {
  choices_.SetOption(option, checked);
  // Marks are read back from choices_, so they show what it holds after the change, not what was
  // clicked.
  Refresh();
}

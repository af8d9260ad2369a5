/*
 * Defines the main window's menu as one table of entries and answers questions about it: which
 * commands it holds, which entries show, which are ticked and what a chosen one does. Visibility
 * and ticks are worked out from a MainMenuState passed in, so the table itself stays constant.
 * RunMenuCommand routes a chosen entry to one of four handler interfaces, using the minutes or
 * option stored in the entry where the command alone is not enough.
 */
#include "ui/main/MainMenu.h"
#include "text/Translate.h"

#include "ui/stats/StatsTexts.h"

namespace {

using Kind = MenuEntry::Kind;

MenuEntry Command(const char* name, const char* caption, MenuCommand command) {
  return {Kind::Command, name, caption, command, {}};
}

MenuEntry Check(const char* name, const char* caption, MenuCommand command) {
  return {Kind::Check, name, caption, command, {}};
}

MenuEntry Separator() { return {Kind::Separator, "", "", MenuCommand::None, {}}; }

// One entry per row of kPauseLengths, in that order. They share one name and one command, so only
// minutes tells them apart: 30, 60, 120 and 0, where 0 pauses until the user resumes.
std::vector<MenuEntry> PauseItems() {
  std::vector<MenuEntry> items;
  for (const PauseLength& length : kPauseLengths)
    items.push_back({Kind::Command, "mnuPauseLength", length.caption, MenuCommand::Pause, {},
                     length.minutes});
  return items;
}

// As with the pause lengths, the entries share a command, and option says which choice is meant.
// The 0 before it fills minutes, which these entries don't use.
std::vector<MenuEntry> BreakOptionItems() {
  std::vector<MenuEntry> items;
  for (const BreakOptionItem& item : kBreakOptionItems)
    items.push_back({Kind::Check, item.name, item.text, MenuCommand::BreakOption, {}, 0,
                     item.option});
  return items;
}

// Walks the tree depth first, so a submenu's items take the submenu's place in the list; the
// submenu entry itself and separators are left out. The pointers refer into entries, which must
// therefore outlive out and not be changed afterwards.
void AddCommands(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& out) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == Kind::Submenu) AddCommands(entry.items, out);
    else if (entry.kind != Kind::Separator) out.push_back(&entry);
  }
}

}  // namespace

const std::vector<MenuEntry>& MainMenuEntries() {
  // Built on the first call and kept until the program ends; the pointers MainMenuCommands hands
  // out rely on that.
  static const std::vector<MenuEntry> entries = {
      Command("mnuInstellingen", N_("&Settings"), MenuCommand::Settings),
      Command("TipsOefeningen", N_("Tips &Anti-RSI oefeningen"), MenuCommand::Tips),
      Command("mnuAbout", N_("&About"), MenuCommand::About),
      Separator(),
      {Kind::Submenu, "mnuPause", N_("&Pause reminders"), MenuCommand::PauseMenu, PauseItems()},
      Command("mnuResume", N_("&Resume reminders"), MenuCommand::Resume),
      Check("mnuWarn", N_("&Warn 30 seconds before a break"), MenuCommand::Warn),
      Check("mnuFullScreen", N_("&Don't interrupt full-screen programs"), MenuCommand::FullScreen),
      Separator(),
      Command("mnuTakeBreakNow", kTakeBreakNowText, MenuCommand::TakeBreakNow),
      {Kind::Submenu, "mnuBreakOptions", kBreakOptionsText, MenuCommand::BreakOptionsMenu,
       BreakOptionItems()},
      Separator(),
      Command("mnuStatistics", statstext::kStatisticsItem, MenuCommand::Statistics),
      Check("mnuKeepRecord", statstext::kKeepRecordItem, MenuCommand::KeepRecord),
      Separator(),
      Command("mnuTray", N_("&To tray"), MenuCommand::ToTray),
      Command("btnClose", N_("&Close"), MenuCommand::Close),
  };
  return entries;
}

// The flat list keeps menu order: Settings, Tips and About come first, the four pause lengths take
// positions 3 to 6, and Resume follows at 7. Hidden entries are included, so a caller has to ask
// MenuEntryVisible separately.
const std::vector<const MenuEntry*>& MainMenuCommands() {
  static const std::vector<const MenuEntry*> commands = [] {
    std::vector<const MenuEntry*> out;
    AddCommands(MainMenuEntries(), out);
    return out;
  }();
  return commands;
}

bool MenuEntryVisible(const MenuEntry& entry, const MainMenuState& state) {
  if (entry.command == MenuCommand::Tips) return false;  // designed hidden
  // Resume and the pause submenu test the same flag in opposite ways, so exactly one of them
  // shows. The pause lengths themselves still count as visible while paused; it is their submenu
  // that is hidden.
  if (entry.command == MenuCommand::Resume) return state.paused;
  if (entry.command == MenuCommand::PauseMenu) return !state.paused;
  return true;
}

bool MenuEntryChecked(const MenuEntry& entry, const MainMenuState& state) {
  if (entry.command == MenuCommand::Warn) return state.warn;
  if (entry.command == MenuCommand::FullScreen) return state.fullScreen;
  if (entry.command == MenuCommand::KeepRecord) return state.keepRecord;
  if (entry.command == MenuCommand::BreakOption) {
    // An option absent from the map counts as unchecked; find leaves the caller's state untouched.
    const auto set = state.breakOptions.find(entry.option);
    return set != state.breakOptions.end() && set->second;
  }
  return false;
}

// A handler that is null makes its commands do nothing, so a caller may supply just some of the
// four. checked is passed on only for check items and ignored for the rest.
void RunMenuCommand(const MenuEntry& entry, bool checked, const MainMenuHandlers& handlers) {
  IMainEvents* main = handlers.main;
  IFeatureMenuEvents* features = handlers.features;
  IBreakOptionsMenuEvents* breaks = handlers.breakOptions;
  IRecordMenuEvents* record = handlers.record;
  // There is no default, so a new MenuCommand without a case here would do nothing when chosen.
  switch (entry.command) {
    case MenuCommand::None:
    case MenuCommand::PauseMenu:
    case MenuCommand::BreakOptionsMenu: return;
    case MenuCommand::Settings: if (main) main->mnuInstellingen_Click(); return;
    case MenuCommand::Tips: if (main) main->TipsOefeningen_Click(); return;
    case MenuCommand::About: if (main) main->mnuAbout_Click(); return;
    case MenuCommand::ToTray: if (main) main->mnuTray_Click(); return;
    case MenuCommand::Close: if (main) main->btnClose_Click(); return;
    case MenuCommand::Pause: if (features) features->mnuPause_Click(entry.minutes); return;
    case MenuCommand::Resume: if (features) features->mnuResume_Click(); return;
    case MenuCommand::Warn: if (features) features->mnuWarn_Click(checked); return;
    case MenuCommand::FullScreen: if (features) features->mnuFullScreen_Click(checked); return;
    case MenuCommand::TakeBreakNow: if (breaks) breaks->mnuTakeBreakNow_Click(); return;
    case MenuCommand::BreakOption:
      if (breaks) breaks->mnuBreakOption_Click(entry.option, checked);
      return;
    case MenuCommand::Statistics: if (record) record->mnuStatistics_Click(); return;
    case MenuCommand::KeepRecord: if (record) record->mnuKeepRecord_Click(checked); return;
  }
}

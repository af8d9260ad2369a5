#pragma once
// The main window's one menu ("&Menu") as every view builds it: the window's
// own menu bar on each platform and the tray icon's menu where the desktop's
// tray shows one. Which items show and which are checked follows the
// features; a chosen item runs the window's or the features' handler.
#include <map>
#include <vector>

#include "ui/main/BreakOptionsMenu.h"
#include "ui/main/FeatureMenu.h"
#include "ui/main/RecordMenu.h"
#include "ui/main/MainView.h"
#include "text/Translate.h"

enum class MenuCommand {
  None,       // a separator
  PauseMenu,  // the submenu of pause lengths: opens, runs nothing
  Settings,
  Tips,
  About,
  Pause,  // one of the pause lengths: the entry's minutes
  Resume,
  Warn,
  FullScreen,
  TakeBreakNow,
  BreakOptionsMenu,  // the submenu of break options: opens, runs nothing
  BreakOption,       // one of the break options: the entry's option
  Statistics,
  KeepRecord,
  ToTray,
  Close,
};

struct MenuEntry {
  enum class Kind { Command, Check, Submenu, Separator };
  Kind kind = Kind::Command;
  const char* name = "";     // the item's name, such as "mnuInstellingen"
  const char* caption = "";  // with "&" before the access key
  MenuCommand command = MenuCommand::None;
  std::vector<MenuEntry> items;  // a submenu's items
  int minutes = 0;               // Pause: its length (0: until the user resumes)
  BreakOption option{};          // BreakOption: which
};

// What the items show besides their captions.
struct MainMenuState {
  bool paused = false;
  bool warn = false;
  bool fullScreen = false;
  std::map<BreakOption, bool> breakOptions;  // not there: off
  bool keepRecord = false;
};

// The handlers the items call; null ones are skipped.
struct MainMenuHandlers {
  IMainEvents* main = nullptr;
  IFeatureMenuEvents* features = nullptr;
  IBreakOptionsMenuEvents* breakOptions = nullptr;
  IRecordMenuEvents* record = nullptr;
};

inline constexpr const char* kMainMenuCaption = N_("&Menu");
// The tray icon's menu begins with this item, which does what a left click
// on the icon does, then has the items below.
inline constexpr const char* kTrayMenuOpenCaption = N_("&Open RSI Tempolino");

// The items of the menu, in order.
const std::vector<MenuEntry>& MainMenuEntries();
// The items that run a command (submenus' items included), in menu order:
// views that number their items number them so.
const std::vector<const MenuEntry*>& MainMenuCommands();

// Whether an item shows in this state ("Pause reminders" or "Resume
// reminders", never the exercise tips), and whether a check item is checked.
bool MenuEntryVisible(const MenuEntry& entry, const MainMenuState& state);
bool MenuEntryChecked(const MenuEntry& entry, const MainMenuState& state);

// Runs the command of a chosen item; checked is the state a chosen check
// item turns to.
void RunMenuCommand(const MenuEntry& entry, bool checked, const MainMenuHandlers& handlers);

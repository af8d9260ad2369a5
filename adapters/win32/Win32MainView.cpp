#include "adapters/win32/Win32MainView.h"

#include <vector>

#include "adapters/win32/native/NativeAccessible.h"
#include "ui/main/MainMenu.h"
#include "text/Translate.h"

namespace {

constexpr int kBackground = 0xFFE0C0;
constexpr int kLine = 0x800000;

// Menu ids: one per item that runs a command, in menu order.
constexpr int kFirstCommandId = 100;
int CommandId(const MenuEntry& entry) {
  const auto& commands = MainMenuCommands();
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i] == &entry) return kFirstCommandId + static_cast<int>(i);
  return 0;
}

std::vector<native::MenuItem> Items(const std::vector<MenuEntry>& entries,
                                    const MainMenuState& state) {
  std::vector<native::MenuItem> items;
  for (const MenuEntry& entry : entries) {
    if (!MenuEntryVisible(entry, state)) continue;
    native::MenuItem item;  // a separator unless it has a caption
    if (entry.kind != MenuEntry::Kind::Separator) {
      item.text = tx(entry.caption);
      if (entry.kind == MenuEntry::Kind::Submenu) item.submenu = Items(entry.items, state);
      else item.id = CommandId(entry);
      item.checked = MenuEntryChecked(entry, state);
    }
    items.push_back(item);
  }
  return items;
}

// The one menu, with the pause, warning and full-screen items as they stand.
std::uintptr_t Menu(const MainMenuState& state) {
  return native::CreateMenuBar(tx(kMainMenuCaption), Items(MainMenuEntries(), state));
}

native::WindowDesign Design() {
  native::WindowDesign design;
  design.caption = "RSI Tempolino";
  design.clientWidth = 334;
  design.clientHeight = 162;
  design.sysMenu = true;  // the close box only
  design.dialogFrame = true;
  design.noTaskbar = true;
  design.background = kBackground;
  // The exercise tips item ("Tips &Anti-RSI oefeningen") is never visible.
  design.menu = Menu(MainMenuState{});
  return design;
}

}  // namespace

Win32MainView::Win32MainView() : Win32Window(Design()) {
  for (const MenuEntry* entry : MainMenuCommands()) {
    SetCommand(CommandId(*entry), [this, entry] {
      // A check item turns to the opposite of what it shows.
      RunMenuCommand(*entry, !MenuEntryChecked(*entry, state_),
                     {handlers_, featureEvents_, breakOptionsEvents_, recordEvents_});
    });
  }

  AddLabel(tx("Breaktime setting:"), 64, 40, 105, 17, false);
  lblPauzeTijd_.Bind(AddLabel("0", 200, 40, 49, 17, false));
  AddLabel(tx("Idle time (sec):"), 64, 64, 121, 17, false);
  label1_.Bind(AddLabel("0", 200, 64, 65, 17, true));
  AddLabel(tx("Microbreak in:"), 64, 88, 121, 17, false);
  lblMicro_.Bind(AddLabel("0", 200, 88, 65, 17, true));
  AddLabel(tx("Time till next break:"), 64, 112, 121, 17, false);
  lblBreak_.Bind(AddLabel("3600", 200, 112, 73, 17, true));

  // The frame of lines around the labels, and one along the top edge.
  SetPainter([](native::Canvas& c) {
    c.Fill({48, 24, 241, 1}, kLine);   // Line2(0): 48,24 - 288,24
    c.Fill({48, 136, 241, 1}, kLine);  // Line2(1): 48,136 - 288,136
    c.Fill({48, 24, 1, 113}, kLine);   // Line1(0): 48,24 - 48,136
    c.Fill({288, 24, 1, 113}, kLine);  // Line1(1): 288,24 - 288,136
    c.Fill({0, 0, 361, 1}, kLine);     // Line2(2): 0,0 - 360,0
  });

  // Never shown, never used.
  native::Show(AddLabel(tx("Bezig:"), 64, 144, 41, 17, false), false);
  native::Show(AddLabel("Label3", 112, 144, 57, 17, false), false);
  const native::FontDesign font{"MS Sans Serif", 8.25, false, false};
  const int chkDisable = AddCommand([this] { if (handlers_) handlers_->chkDisable_Click(); });
  native::Show(native::CreateControl(Handle(), native::ControlKind::CheckBox, chkDisable,
                                     tx("&Toetsen afvangen..."), {224, 144, 249, 33}, &font),
               false);

  tray1_ = std::make_unique<Win32ControlWindow>(Handle(), 304, 96, 36, 36);
  native::LeaveOutOfReading(tray1_->NativeHandle());  // a picture

  // The outer frame's top-left corner on the screen.
  const native::Rect r = native::GetRect(Handle());
  native::SetRect(Handle(), {130, 121, r.width, r.height});
}

void Win32MainView::SetTaskbarEntry(bool entry) { native::SetTaskbarButton(Handle(), entry); }

void Win32MainView::SetHandlers(IMainEvents* handlers) {
  handlers_ = handlers;
  // The same object receives the menu commands through handlers_ and the window's own events
  // through the base class.
  SetEvents(handlers);
}

native::Handle Win32MainView::AddLabel(const std::string& text, int left, int top, int width,
                                       int height, bool bold) {
  const native::FontDesign font{"MS Sans Serif", 8.25, bold, false};
  return native::CreateControl(Handle(), native::ControlKind::Label, 0, text,
                               {left, top, width, height}, &font);
}

void Win32MainView::RebuildMenu() { native::ReplaceMenuBar(Handle(), Menu(state_)); }

void Win32MainView::ShowPaused(bool paused) {
  if (paused == state_.paused) return;
  state_.paused = paused;
  RebuildMenu();
}

void Win32MainView::SetWarnChecked(bool checked) {
  if (checked == state_.warn) return;
  state_.warn = checked;
  RebuildMenu();
}

void Win32MainView::SetFullScreenChecked(bool checked) {
  if (checked == state_.fullScreen) return;
  state_.fullScreen = checked;
  RebuildMenu();
}

void Win32MainView::SetBreakOptionChecked(BreakOption option, bool checked) {
  const auto known = state_.breakOptions.find(option);
  if (known != state_.breakOptions.end() && known->second == checked) return;
  state_.breakOptions[option] = checked;
  RebuildMenu();
}

void Win32MainView::SetKeepRecordChecked(bool checked) {
  if (checked == state_.keepRecord) return;
  state_.keepRecord = checked;
  RebuildMenu();
}

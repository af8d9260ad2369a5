#include "adapters/win32/Win32MainView.h"

namespace {

constexpr int kBackground = 0xFFE0C0;
constexpr int kLine = 0x800000;

// Menu ids; the commands behind them are the window's.
enum : int {
  kSettings = 100, kAbout, kToTray, kClose,
  kResume, kWarn, kFullScreen,
  kPauseFirst  // then one id for each of the pause lengths, in their order
};

native::MenuItem Item(const char* text, int id, bool checked = false) {
  native::MenuItem item;
  item.text = text;
  item.id = id;
  item.checked = checked;
  return item;
}

// The one menu, with the pause, warning and full-screen items as they stand.
std::uintptr_t Menu(bool paused, bool warn, bool fullScreen) {
  const native::MenuItem separator;
  std::vector<native::MenuItem> items = {Item("&Settings", kSettings), Item("&About", kAbout),
                                         separator};
  if (paused) {
    items.push_back(Item("&Resume reminders", kResume));
  } else {
    native::MenuItem pause = Item("&Pause reminders", 0);
    int id = kPauseFirst;
    for (const PauseLength& length : kPauseLengths) pause.submenu.push_back(Item(length.caption, id++));
    items.push_back(pause);
  }
  items.push_back(Item("&Warn 30 seconds before a break", kWarn, warn));
  items.push_back(Item("&Don't interrupt full-screen programs", kFullScreen, fullScreen));
  items.push_back(separator);
  items.push_back(Item("&To tray", kToTray));
  items.push_back(Item("&Close", kClose));
  return native::CreateMenuBar("&Menu", items);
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
  design.menu = Menu(false, false, false);
  return design;
}

}  // namespace

Win32MainView::Win32MainView() : Win32Window(Design()) {
  SetCommand(kSettings, [this] { if (handlers_) handlers_->mnuInstellingen_Click(); });
  SetCommand(kAbout, [this] { if (handlers_) handlers_->mnuAbout_Click(); });
  SetCommand(kToTray, [this] { if (handlers_) handlers_->mnuTray_Click(); });
  SetCommand(kClose, [this] { if (handlers_) handlers_->btnClose_Click(); });
  int id = kPauseFirst;
  for (const PauseLength& length : kPauseLengths)
    SetCommand(id++, [this, m = length.minutes] { if (featureEvents_) featureEvents_->mnuPause_Click(m); });
  SetCommand(kResume, [this] { if (featureEvents_) featureEvents_->mnuResume_Click(); });
  SetCommand(kWarn, [this] { if (featureEvents_) featureEvents_->mnuWarn_Click(!warn_); });
  SetCommand(kFullScreen, [this] {
    if (featureEvents_) featureEvents_->mnuFullScreen_Click(!fullScreen_);
  });

  AddLabel("Breaktime setting:", 64, 40, 105, 17, false);
  lblPauzeTijd_.Bind(AddLabel("0", 200, 40, 49, 17, false));
  AddLabel("Idle time (sec):", 64, 64, 121, 17, false);
  label1_.Bind(AddLabel("0", 200, 64, 65, 17, true));
  AddLabel("Microbreak in:", 64, 88, 121, 17, false);
  lblMicro_.Bind(AddLabel("0", 200, 88, 65, 17, true));
  AddLabel("Time till next break:", 64, 112, 121, 17, false);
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
  native::Show(AddLabel("Bezig:", 64, 144, 41, 17, false), false);
  native::Show(AddLabel("Label3", 112, 144, 57, 17, false), false);
  const native::FontDesign font{"MS Sans Serif", 8.25, false, false};
  const int chkDisable = AddCommand([this] { if (handlers_) handlers_->chkDisable_Click(); });
  native::Show(native::CreateControl(Handle(), native::ControlKind::CheckBox, chkDisable,
                                     "&Toetsen afvangen...", {224, 144, 249, 33}, &font),
               false);

  tray1_ = std::make_unique<Win32ControlWindow>(Handle(), 304, 96, 36, 36);

  // The outer frame's top-left corner on the screen.
  const native::Rect r = native::GetRect(Handle());
  native::SetRect(Handle(), {130, 121, r.width, r.height});
}

void Win32MainView::SetTaskbarEntry(bool entry) { native::SetTaskbarButton(Handle(), entry); }

void Win32MainView::SetHandlers(IMainEvents* handlers) {
  handlers_ = handlers;
  SetEvents(handlers);
}

native::Handle Win32MainView::AddLabel(const std::string& text, int left, int top, int width,
                                       int height, bool bold) {
  const native::FontDesign font{"MS Sans Serif", 8.25, bold, false};
  return native::CreateControl(Handle(), native::ControlKind::Label, 0, text,
                               {left, top, width, height}, &font);
}

void Win32MainView::RebuildMenu() { native::ReplaceMenuBar(Handle(), Menu(paused_, warn_, fullScreen_)); }

void Win32MainView::ShowPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  RebuildMenu();
}

void Win32MainView::SetWarnChecked(bool checked) {
  if (checked == warn_) return;
  warn_ = checked;
  RebuildMenu();
}

void Win32MainView::SetFullScreenChecked(bool checked) {
  if (checked == fullScreen_) return;
  fullScreen_ = checked;
  RebuildMenu();
}

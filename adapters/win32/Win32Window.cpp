#include "adapters/win32/Win32Window.h"

#include <vector>

#include "platform/User32.h"

namespace {
bool g_sessionEnding = false;
// The windows shown modally now, the last one on top.
std::vector<Win32Window*> g_modal;

// ShowWindow commands.
constexpr int kHide = 0, kShowNormal = 1, kShowMaximized = 3, kMinimize = 6, kRestore = 9;
}  // namespace

Win32Window::Win32Window(const native::WindowDesign& design) {
  handle_ = native::CreateTopWindow(design, this);
}

Win32Window::~Win32Window() {
  std::erase(g_modal, this);
  events_ = nullptr;
  if (handle_) native::DestroyWindow(handle_);
}

int Win32Window::AddCommand(std::function<void()> onCommand) {
  const int id = nextCommand_++;
  commands_[id] = std::move(onCommand);
  return id;
}

std::string Win32Window::Caption() const { return native::GetText(handle_); }
void Win32Window::SetCaption(const std::string& caption) { native::SetText(handle_, caption); }

bool Win32Window::Visible() const { return !unloaded_ && native::IsShown(handle_); }

void Win32Window::ApplyShowState(bool activate) {
  // A window the program counts as minimized comes up as a plain window
  // (the program sets its state after showing it); a maximized one maximized.
  quiet_ = true;
  native::ShowTop(handle_, state_ == WindowState::Maximized ? kShowMaximized : kShowNormal);
  quiet_ = false;
  if (activate) native::Activate(handle_);
}

void Win32Window::SetVisible(bool visible) {
  if (unloaded_) return;
  const bool wasShown = native::IsShown(handle_);
  if (visible == wasShown) return;
  if (visible) {
    // Showing a window makes it the active one, as on the desktop it came from.
    ApplyShowState(true);
    if (events_) events_->Form_Resize();  // a window that appears is resized
  } else {
    quiet_ = true;
    native::ShowTop(handle_, kHide);
    quiet_ = false;
  }
}

int Win32Window::Left() const { return native::GetRect(handle_).left; }
int Win32Window::Top() const { return native::GetRect(handle_).top; }
int Win32Window::Width() const { return native::GetRect(handle_).width; }
int Win32Window::Height() const { return native::GetRect(handle_).height; }

void Win32Window::MoveFrame(int left, int top, int width, int height) {
  native::SetRect(handle_, {left, top, width, height});
}

void Win32Window::SetLeft(int left) {
  const native::Rect r = native::GetRect(handle_);
  MoveFrame(left, r.top, r.width, r.height);
}
void Win32Window::SetTop(int top) {
  const native::Rect r = native::GetRect(handle_);
  MoveFrame(r.left, top, r.width, r.height);
}
void Win32Window::SetWidth(int width) {
  const native::Rect r = native::GetRect(handle_);
  MoveFrame(r.left, r.top, width < 0 ? 0 : width, r.height);
}
void Win32Window::SetHeight(int height) {
  const native::Rect r = native::GetRect(handle_);
  MoveFrame(r.left, r.top, r.width, height < 0 ? 0 : height);
}

// The window state is the program's: a hidden window can be minimized or
// normal without the window system showing it.
void Win32Window::SetState(WindowState state) {
  if (unloaded_ || state == state_) return;
  state_ = state;
  if (native::IsShown(handle_)) {
    quiet_ = true;
    native::ShowTop(handle_, state == WindowState::Minimized   ? kMinimize
                             : state == WindowState::Maximized ? kShowMaximized
                                                               : kRestore);
    quiet_ = false;
  }
  if (events_) events_->Form_Resize();  // a change of state is a resize event
}

void Win32Window::SizeChanged(int state) {
  // The user or the window manager changed a shown window. Under a window
  // manager the news can come late: the window's state now is what counts.
  (void)state;
  if (!handle_ || quiet_ || unloaded_ || !native::IsShown(handle_)) return;
  const WindowState now = native::IsMinimized(handle_)   ? WindowState::Minimized
                          : native::IsMaximized(handle_) ? WindowState::Maximized
                                                         : WindowState::Normal;
  if (now == state_ && now != WindowState::Normal) return;
  state_ = now;
  if (events_) events_->Form_Resize();
  if (now == WindowState::Minimized && !unloaded_) MinimizedOutside();
}

int Win32Window::ScaleWidth() const { return native::GetClientRect(handle_).width; }
int Win32Window::ScaleHeight() const { return native::GetClientRect(handle_).height; }

bool Win32Window::IsTopmost() const { return native::IsTopmost(handle_); }

int Win32Window::SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  if (unloaded_) return 0;
  return native::SetWindowPos(handle_, insertAfter, x, y, cx, cy, flags);
}

void Win32Window::ShowModal() {
  if (unloaded_) return;
  // The program's other windows take no input while this one is shown; the
  // tray icon and the timers go on.
  std::vector<native::Handle> disabled;
  for (native::Handle w : native::ProgramWindows()) {
    if (w != handle_ && native::IsEnabled(w)) {
      native::Enable(w, false);
      disabled.push_back(w);
    }
  }
  if (!native::IsShown(handle_)) {
    ApplyShowState(true);
    if (events_ && !unloaded_) events_->Form_Resize();
  } else {
    native::Activate(handle_);
  }
  g_modal.push_back(this);
  native::RunModalLoop([this] { return unloaded_; });
  std::erase(g_modal, this);
  for (native::Handle w : disabled)
    if (native::Exists(w)) native::Enable(w, true);
}

void Win32Window::BringModalToFront() {
  if (g_modal.empty()) return;
  Win32Window* top = g_modal.back();
  if (top->unloaded_ || !native::IsShown(top->handle_)) return;
  // Another of the program's windows may be topmost (the main window, which
  // the same click shows topmost): the modal window then goes in front of
  // it, topmost too, for as long as it is open; a non-topmost window always
  // stands behind topmost ones.
  bool aboveTopmost = native::IsTopmost(top->handle_);
  for (native::Handle w : native::ProgramWindows())
    if (w != top->handle_ && native::IsShown(w) && native::IsTopmost(w)) aboveTopmost = true;
  // A restore reaches SizeChanged as the user's own: the window's state
  // becomes normal and its resize event runs.
  native::BringToFront(top->handle_, aboveTopmost);
}

void Win32Window::Unload() {
  if (unloaded_) return;
  if (!RunQueryUnload(UnloadReason::ByProgram)) return;
  FinishUnload();
}

bool Win32Window::AllowClose(int unloadReason) {
  if (!RunQueryUnload(unloadReason)) return false;
  FinishUnload();
  return true;
}

bool Win32Window::CloseRequested(bool sessionEnding) {
  if (unloaded_) return true;
  return AllowClose(sessionEnding || g_sessionEnding ? UnloadReason::SessionEnds : UnloadReason::ByUser);
}

bool Win32Window::RunQueryUnload(int unloadReason) {
  bool cancel = false;
  if (events_) events_->Form_QueryUnload(cancel, unloadReason);
  return !cancel;
}

void Win32Window::FinishUnload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (events_) events_->Form_Unload();
  quiet_ = true;
  native::ShowTop(handle_, kHide);
  quiet_ = false;
}

void Win32Window::Activated() {
  if (handle_ && events_ && !unloaded_) events_->Form_Activate();
}

void Win32Window::Command(int id) {
  if (unloaded_) return;
  const auto it = commands_.find(id);
  if (it != commands_.end()) {
    auto command = it->second;  // the handler may unload the window
    command();
  }
}

void Win32Window::Paint(native::Canvas& canvas) {
  if (paint_) paint_(canvas);
}

void Win32Window::SetSessionEnding(bool ending) { g_sessionEnding = ending; }
bool Win32Window::SessionEnding() { return g_sessionEnding; }

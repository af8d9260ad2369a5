/*
 * Owns one native child window and passes its mouse and size events on to whoever SetEvents named,
 * dropping them while nobody is set.
 */
#include "adapters/win32/Win32ControlWindow.h"

#include "adapters/win32/Win32Picture.h"

Win32ControlWindow::Win32ControlWindow(native::Handle parent, int left, int top, int width,
                                       int height) {
  handle_ = native::CreateControlWindow(parent, {left, top, width, height}, this);
}

Win32ControlWindow::~Win32ControlWindow() {
  // Cleared first, so that events raised while the window is being destroyed are not forwarded.
  events_ = nullptr;
  // The handle may already be gone, for instance when the parent was destroyed first.
  if (native::Exists(handle_)) native::DestroyWindow(handle_);
}

int Win32ControlWindow::Width() const { return native::GetRect(handle_).width; }
int Win32ControlWindow::Height() const { return native::GetRect(handle_).height; }

void Win32ControlWindow::SetSize(int width, int height) {
  native::Rect r = native::GetRect(handle_);
  if (r.width == width && r.height == height) return;
  r.width = width;
  r.height = height;
  native::SetRect(handle_, r);
}

void Win32ControlWindow::SetPicture(const Picture& picture) {
  picture_ = picture;
  auto* own = dynamic_cast<Win32Picture*>(picture.get());
  // A picture that is not a Win32 icon is still kept for GetPicture, but the window gets icon 0.
  native::SetControlIcon(handle_, own && own->Type() == PictureType::Icon ? own->NativeHandle() : 0);
}

void Win32ControlWindow::Refresh() { native::Repaint(handle_); }

void Win32ControlWindow::MouseMove(unsigned keys, int x, int y) {
  if (!events_) return;
  // Button and Shift from the key-state flags: MK_LBUTTON 1, MK_RBUTTON 2,
  // MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 16.
  const int16_t button = static_cast<int16_t>((keys & 1) | (keys & 2) | ((keys & 16) ? 4 : 0));
  // Left button with Shift and Control gives keys 13: button 1, shift 3.
  const int16_t shift = static_cast<int16_t>(((keys & 4) ? 1 : 0) | ((keys & 8) ? 2 : 0));
  events_->Control_MouseMove(button, shift, static_cast<float>(x), static_cast<float>(y));
}

void Win32ControlWindow::Resized() {
  if (events_) events_->Control_Resize();
}

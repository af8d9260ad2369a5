#pragma once
// The own window of a windowed control on Windows: a child window whose
// handle goes to the shell (the tray's callback arrives here as
// WM_MOUSEMOVE), showing the control's icon at its top-left corner over the
// system window colour, with its mouse moves and size changes forwarded.
#include "adapters/win32/native/NativeWindow.h"
#include "platform/ControlWindow.h"

class Win32ControlWindow : public IControlWindow, private native::ControlEvents {
 public:
  Win32ControlWindow(native::Handle parent, int left, int top, int width, int height);
  ~Win32ControlWindow() override;

  uint32_t hWnd() const override { return static_cast<uint32_t>(handle_); }
  native::Handle NativeHandle() const { return handle_; }
  int Width() const override;
  int Height() const override;
  void SetSize(int width, int height) override;
  Picture GetPicture() const override { return picture_; }
  void SetPicture(const Picture& picture) override;
  void Refresh() override;
  void SetEvents(IControlWindowEvents* events) override { events_ = events; }

 private:
  void MouseMove(unsigned keys, int x, int y) override;
  void Resized() override;

  native::Handle handle_ = 0;
  Picture picture_;
  IControlWindowEvents* events_ = nullptr;
};

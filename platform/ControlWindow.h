#pragma once
// The own window of a windowed control, placed on its host window: a handle
// other parts of the system can send messages to, a size in pixels, and a
// surface that shows the control's picture at its top-left corner over the
// system window-background colour. Coordinates are pixels.
#include <cstdint>

#include "platform/Picture.h"

// Window message numbers.
inline constexpr uint32_t WM_MOUSEMOVE = 512;
inline constexpr uint32_t WM_LBUTTONDOWN = 513;
inline constexpr uint32_t WM_LBUTTONUP = 514;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 515;
inline constexpr uint32_t WM_RBUTTONDOWN = 516;
inline constexpr uint32_t WM_RBUTTONUP = 517;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 518;
inline constexpr uint32_t WM_MBUTTONDOWN = 519;
inline constexpr uint32_t WM_MBUTTONUP = 520;

// The events the window forwards to its control.
class IControlWindowEvents {
 public:
  virtual ~IControlWindowEvents() = default;
  // A WM_MOUSEMOVE arrived: X and Y in pixels from its lParam, Button and
  // Shift from its key-state flags in wParam.
  virtual void Control_MouseMove(int16_t Button, int16_t Shift, float X, float Y) = 0;
  // The window's size changed.
  virtual void Control_Resize() = 0;
};

class IControlWindow {
 public:
  virtual ~IControlWindow() = default;
  virtual uint32_t hWnd() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Sets the size in pixels; a change raises the resize event.
  virtual void SetSize(int width, int height) = 0;
  // The control's own picture, shown on the surface.
  virtual Picture GetPicture() const = 0;
  virtual void SetPicture(const Picture& picture) = 0;
  // Repaints the surface.
  virtual void Refresh() = 0;
  virtual void SetEvents(IControlWindowEvents* events) = 0;
};

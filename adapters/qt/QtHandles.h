#pragma once
// Handles as the core sees them: 32-bit numbers the adapter hands out for its
// windows and icons, with registries to find the object behind a handle.
#include <QIcon>
#include <cstdint>

// A window that takes messages by handle.
class IMessageWindow {
 public:
  virtual ~IMessageWindow() = default;
  virtual void WindowProc(uint32_t message, uint32_t wParam, uint32_t lParam) = 0;
};

// A new handle, never 0 and never handed out twice in a run.
uint32_t NewHandle();

void RegisterWindow(uint32_t hWnd, IMessageWindow* window);
void UnregisterWindow(uint32_t hWnd);
// Delivers a message to the window behind hWnd at once; false when there is none.
bool SendWindowMessage(uint32_t hWnd, uint32_t message, uint32_t wParam, uint32_t lParam);

void RegisterIcon(uint32_t hIcon, const QIcon* icon);
void UnregisterIcon(uint32_t hIcon);
// The icon behind a handle; a null icon for 0 or an unknown handle.
QIcon IconFromHandle(uint32_t hIcon);

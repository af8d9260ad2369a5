/*
 * Maps 32-bit handles to window and icon pointers that it borrows and never deletes, so an object
 * has to be unregistered before it is destroyed.
 */
#include "adapters/qt/QtHandles.h"

#include <unordered_map>

namespace {
// The table is built on the first call, so registration works even while other static objects are
// still being initialised.
std::unordered_map<uint32_t, IMessageWindow*>& Windows() {
  static std::unordered_map<uint32_t, IMessageWindow*> windows;
  return windows;
}
std::unordered_map<uint32_t, const QIcon*>& Icons() {
  static std::unordered_map<uint32_t, const QIcon*> icons;
  return icons;
}
}  // namespace

uint32_t NewHandle() {
  static uint32_t next = 0x00010000;
  // The step comes before the return: the first handle is 0x00010004, the next 0x00010008.
  next += 4;
  return next;
}

void RegisterWindow(uint32_t hWnd, IMessageWindow* window) { Windows()[hWnd] = window; }
void UnregisterWindow(uint32_t hWnd) { Windows().erase(hWnd); }

bool SendWindowMessage(uint32_t hWnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
  const auto it = Windows().find(hWnd);
  if (it == Windows().end()) return false;
  it->second->WindowProc(message, wParam, lParam);
  return true;
}

void RegisterIcon(uint32_t hIcon, const QIcon* icon) { Icons()[hIcon] = icon; }
void UnregisterIcon(uint32_t hIcon) { Icons().erase(hIcon); }

QIcon IconFromHandle(uint32_t hIcon) {
  const auto it = Icons().find(hIcon);
  return it == Icons().end() ? QIcon() : *it->second;
}

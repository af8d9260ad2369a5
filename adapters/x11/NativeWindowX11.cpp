// Window-manager hints on X11: EWMH skip-taskbar state and Motif functions.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "adapters/qt/NativeWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

Display* QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// The native window the toolkit shows now: after some state changes the
// toolkit gives the widget a new one, which only its window handle knows.
Window NativeId(QWidget* window) {
  if (QWindow* handle = window->windowHandle()) return static_cast<Window>(handle->winId());
  return static_cast<Window>(window->winId());
}

bool IsMapped(Display* dpy, Window w) {
  XWindowAttributes attrs;
  return XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state != IsUnmapped;
}

void ChangeNetWmState(Display* dpy, Window w, bool add, const char* state1, const char* state2) {
  const Atom netWmState = XInternAtom(dpy, "_NET_WM_STATE", False);
  const Atom a1 = XInternAtom(dpy, state1, False);
  const Atom a2 = XInternAtom(dpy, state2, False);
  if (IsMapped(dpy, w)) {
    // A mapped window asks the window manager.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = netWmState;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = add ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    ev.xclient.data.l[1] = static_cast<long>(a1);
    ev.xclient.data.l[2] = static_cast<long>(a2);
    ev.xclient.data.l[3] = 1;  // normal application
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    // A withdrawn window sets the property itself, keeping what is there.
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(dpy, w, netWmState, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success && data) {
      auto* existing = reinterpret_cast<Atom*>(data);
      atoms.assign(existing, existing + count);
      XFree(data);
    }
    for (Atom a : {a1, a2}) {
      const auto at = std::find(atoms.begin(), atoms.end(), a);
      if (add && at == atoms.end()) atoms.push_back(a);
      if (!add && at != atoms.end()) atoms.erase(at);
    }
    XChangeProperty(dpy, w, netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
  }
  XFlush(dpy);
}

}  // namespace

void NativeSetSkipTaskbar(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  ChangeNetWmState(dpy, NativeId(window), true, "_NET_WM_STATE_SKIP_TASKBAR",
                   "_NET_WM_STATE_SKIP_PAGER");
}

void NativeSetInTaskbar(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  ChangeNetWmState(dpy, NativeId(window), false, "_NET_WM_STATE_SKIP_TASKBAR",
                   "_NET_WM_STATE_SKIP_PAGER");
}

// Motif window-manager hints. Functions are listed one by one, without the
// "all but" bit, which not every window manager reads.
constexpr unsigned long kFunctions = 1, kDecorations = 2;
constexpr unsigned long kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8,
                        kFuncMaximize = 16, kFuncClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;

void SetMotifHints(QWidget* window, unsigned long functions, unsigned long decorations) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  long hints[5] = {static_cast<long>(kFunctions | kDecorations), static_cast<long>(functions),
                   static_cast<long>(decorations), 0, 0};
  const Atom motif = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
  XChangeProperty(dpy, NativeId(window), motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(dpy);
}

void NativeSetNoMove(QWidget* window) {
  // No function for the user at all (no move, resize, minimize, maximize or
  // close); border and title kept.
  SetMotifHints(window, 0, kDecorBorder | kDecorTitle);
}

void NativeSetNoMinMaxButtons(QWidget* window) {
  // Move, minimize and close; no resize or maximize. Minimize stays a function
  // because a window manager refuses to minimize a window without it, and the
  // program minimizes this window itself.
  SetMotifHints(window, kFuncMove | kFuncMinimize | kFuncClose,
                kDecorBorder | kDecorTitle | kDecorMenu);
}

// Window-manager hints on X11: EWMH states, Motif functions, the window
// type, activation, and a watch that takes a shade back.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "adapters/qt/NativeWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <string>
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

std::vector<Atom> AtomList(Display* dpy, Window w, const char* property) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, property, False), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success && data) {
    if (format == 32) {
      auto* existing = reinterpret_cast<Atom*>(data);
      atoms.assign(existing, existing + count);
    }
    XFree(data);
  }
  return atoms;
}

Window WindowProperty(Display* dpy, Window w, const char* property) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window result = 0;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, property, False), 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success && data) {
    if (format == 32 && count == 1) result = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return result;
}

bool HasAtom(Display* dpy, Window w, const char* property, const char* name) {
  const std::vector<Atom> atoms = AtomList(dpy, w, property);
  return std::find(atoms.begin(), atoms.end(), XInternAtom(dpy, name, False)) != atoms.end();
}

// A client message to the window manager about window w.
void SendToWindowManager(Display* dpy, Window w, const char* type, long l0, long l1 = 0,
                         long l2 = 0, long l3 = 0) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, type, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  XSendEvent(dpy, DefaultRootWindow(dpy), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// The running window manager's name, from its check window ("" without one).
std::string WindowManagerName(Display* dpy) {
  const Window check = WindowProperty(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK");
  if (!check) return {};
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(dpy, check, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 64, False,
                         XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success && data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

void ChangeNetWmState(Display* dpy, Window w, bool add, const char* state1, const char* state2) {
  const Atom a1 = XInternAtom(dpy, state1, False);
  const Atom a2 = XInternAtom(dpy, state2, False);
  if (IsMapped(dpy, w)) {
    // A mapped window asks the window manager (1: add, 0: remove; 1: a
    // normal application).
    SendToWindowManager(dpy, w, "_NET_WM_STATE", add ? 1 : 0, static_cast<long>(a1),
                        static_cast<long>(a2), 1);
  } else {
    // A withdrawn window sets the property itself, keeping what is there.
    std::vector<Atom> atoms = AtomList(dpy, w, "_NET_WM_STATE");
    for (Atom a : {a1, a2}) {
      const auto at = std::find(atoms.begin(), atoms.end(), a);
      if (add && at == atoms.end()) atoms.push_back(a);
      if (!add && at != atoms.end()) atoms.erase(at);
    }
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
  XFlush(dpy);
}

}  // namespace

void NativeUseWindowClass(const char* windowClass) {
  if (!QtDisplay()) return;
  // The toolkit takes every window's class from the application name at
  // its first native window, and keeps it for the run (also for windows it
  // makes anew on its own, such as one whose stays-on-top state changed).
  // The application name stays the program's (the accessibility tree shows
  // it), so a first window is made under the class alone.
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QString::fromUtf8(windowClass));
  {
    QWindow first;
    first.create();
  }
  QCoreApplication::setApplicationName(name);
}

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
constexpr unsigned long kDecorBorder = 2, kDecorResize = 4, kDecorTitle = 8, kDecorMenu = 16,
                        kDecorMinimize = 32, kDecorMaximize = 64;

namespace {

void SetAtoms(Display* dpy, Window w, const char* property, const std::vector<const char*>& names) {
  std::vector<Atom> atoms;
  for (const char* n : names) atoms.push_back(XInternAtom(dpy, n, False));
  XChangeProperty(dpy, w, XInternAtom(dpy, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

}  // namespace

namespace {

// Writes the hints; allowMinimize offers the minimize function of a
// minimizable window for the program's own minimize.
void WriteFunctions(QWidget* window, const WindowFunctions& f, bool allowMinimize) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  const bool minimize = f.minimize || (f.minimizable && allowMinimize);
  unsigned long functions = 0, decorations = kDecorBorder | kDecorTitle;
  if (f.move) functions |= kFuncMove;
  if (f.resize) functions |= kFuncResize, decorations |= kDecorResize;
  if (f.minimize) decorations |= kDecorMinimize;
  if (minimize) functions |= kFuncMinimize;
  if (f.maximize) functions |= kFuncMaximize, decorations |= kDecorMaximize;
  if (f.close) functions |= kFuncClose;
  if (f.menu) decorations |= kDecorMenu;
  long hints[5] = {static_cast<long>(kFunctions | kDecorations), static_cast<long>(functions),
                   static_cast<long>(decorations), 0, 0};
  const Atom motif = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
  XChangeProperty(dpy, w, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);

  // The actions the window offers, for window managers that take a client's word.
  std::vector<const char*> actions;
  if (f.move) actions.push_back("_NET_WM_ACTION_MOVE");
  if (f.resize) actions.push_back("_NET_WM_ACTION_RESIZE");
  if (minimize) actions.push_back("_NET_WM_ACTION_MINIMIZE");
  if (f.maximize) {
    actions.push_back("_NET_WM_ACTION_MAXIMIZE_HORZ");
    actions.push_back("_NET_WM_ACTION_MAXIMIZE_VERT");
  }
  if (f.close) actions.push_back("_NET_WM_ACTION_CLOSE");
  if (!IsMapped(dpy, w)) SetAtoms(dpy, w, "_NET_WM_ALLOWED_ACTIONS", actions);

  // Openbox and kwin take the minimize button from the window type and
  // ignore the Motif functions for it. Openbox's toolbar type is the one
  // without minimize and maximize that keeps its title bar; kwin's is the
  // utility type (its toolbars lose the close button too). Other managers
  // follow the Motif hints, and some draw no title bar for these types, so
  // they keep the toolkit's type. While the program minimizes the window
  // itself it is a normal window, which both let be minimized.
  const std::string wm = WindowManagerName(dpy);
  const bool noMinimize = !minimize && !f.maximize && !f.resize;
  if (noMinimize && wm == "Openbox")
    SetAtoms(dpy, w, "_NET_WM_WINDOW_TYPE",
             {"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_NORMAL"});
  else if (noMinimize && wm == "KWin")
    SetAtoms(dpy, w, "_NET_WM_WINDOW_TYPE",
             {"_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"});
  else if (allowMinimize && (wm == "Openbox" || wm == "KWin"))
    SetAtoms(dpy, w, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_NORMAL"});
  XFlush(dpy);
}

}  // namespace

void NativeSetFunctions(QWidget* window, const WindowFunctions& f) {
  WriteFunctions(window, f, false);
}

void NativeAllowMinimize(QWidget* window, const WindowFunctions& f) {
  if (f.minimizable && !f.minimize) WriteFunctions(window, f, true);
}

void NativeAsOneStep(QWidget* window, const std::function<void()>& change) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) {
    change();
    return;
  }
  // The toolkit writes its window type (none for a plain window) and Motif
  // hints first; a window manager that takes the window over in between
  // keeps the type it read then (kwin). Holding the server keeps the others
  // out until both are written; the toolkit and this connection share one
  // request queue, so the order holds.
  XGrabServer(dpy);
  change();
  XUngrabServer(dpy);
  XFlush(dpy);
}

void NativeRewriteTitle(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  const QByteArray title = window->windowTitle().toUtf8();
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"})
    XChangeProperty(dpy, w, XInternAtom(dpy, property, False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.constData()), title.size());
  XFlush(dpy);
}

std::optional<bool> NativeIsActive(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return std::nullopt;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<bool> active;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (format == 32 && count == 1) active = *reinterpret_cast<Window*>(data) == NativeId(window);
    XFree(data);
  }
  return active;
}

void NativeActivate(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  if (!IsMapped(dpy, w) || WindowProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW") == w)
    return;
  // Asked as the pager does (source 2): window managers that hold back an
  // application's activation for focus-stealing prevention grant it.
  SendToWindowManager(dpy, w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
  XFlush(dpy);
}

void NativeUnminimize(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  // WM_STATE: the state, then the icon window; 3 is IconicState.
  const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool iconic = false;
  if (XGetWindowProperty(dpy, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success && data) {
    iconic = format == 32 && count >= 1 && reinterpret_cast<long*>(data)[0] == 3;
    XFree(data);
  }
  iconic = iconic || HasAtom(dpy, w, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN");
  // An unmapped iconic window is mapped by the toolkit: the window manager
  // sees that and restores it on its own.
  if (!iconic || !IsMapped(dpy, w)) return;
  SendToWindowManager(dpy, w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
  XFlush(dpy);
}

unsigned long NativeAboveFullScreen(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return 0;
  // Only i3 needs it: the others stack windows that stay on top above a
  // full-screen window already, and a transient window goes with its
  // parent's layer there (metacity puts it below).
  if (WindowManagerName(dpy) != "i3") return 0;
  const Window w = NativeId(window);
  const Window active = WindowProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW");
  if (!active || active == w || !HasAtom(dpy, active, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"))
    return 0;
  // A window manager that keeps a full-screen window above all others (i3)
  // still shows the windows that are transient for it; it takes the other
  // window out of full screen for that, which NativeGiveBackFullScreen mends.
  XSetTransientForHint(dpy, w, active);
  XFlush(dpy);
  return active;
}

void NativeGiveBackFullScreen(unsigned long fullScreenWindow) {
  Display* dpy = QtDisplay();
  if (!dpy || !fullScreenWindow) return;
  const Window w = static_cast<Window>(fullScreenWindow);
  // A window that has gone meanwhile answers with an error, not a state.
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(dpy, w, &attrs) || attrs.map_state == IsUnmapped) return;
  if (HasAtom(dpy, w, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN")) return;
  // 1: add; 2: asked for by the user's pager, as the full screen was.
  SendToWindowManager(dpy, w, "_NET_WM_STATE", 1,
                      static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2);
  XFlush(dpy);
}

namespace {

// The frame extents the window manager has written on a window (left,
// right, top, bottom), if any.
bool FrameExtents(Display* dpy, Window w, long extents[4]) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data) {
    if (format == 32 && count == 4) {
      std::copy_n(reinterpret_cast<long*>(data), 4, extents);
      found = true;
    }
    XFree(data);
  }
  return found;
}

// A window manager that once did not answer a frame request is not asked again.
bool g_frameRequestUnanswered = false;

}  // namespace

QMargins NativeFrameExtents(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return {};
  const Window w = NativeId(window);
  long e[4] = {0, 0, 0, 0};
  if (!FrameExtents(dpy, w, e)) {
    if (g_frameRequestUnanswered || IsMapped(dpy, w)) return {};
    // Window managers estimate the frame of a window before it is mapped
    // when asked (EWMH); the answer comes within a few round trips.
    SendToWindowManager(dpy, w, "_NET_REQUEST_FRAME_EXTENTS", 0);
    XSync(dpy, False);
    bool answered = false;
    for (int i = 0; i < 30 && !answered; ++i) {
      answered = FrameExtents(dpy, w, e);
      if (!answered) usleep(5000);
    }
    if (!answered) {
      g_frameRequestUnanswered = true;
      return {};
    }
  }
  return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                  static_cast<int>(e[3]));
}

std::optional<QPoint> NativeFrameCorner(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return std::nullopt;
  const Window w = NativeId(window);
  long e[4] = {0, 0, 0, 0};
  if (!FrameExtents(dpy, w, e)) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
    return std::nullopt;
  return QPoint(x - static_cast<int>(e[0]), y - static_cast<int>(e[2]));
}

void NativeMoveFrame(QWidget* window, QPoint corner) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  // North-west gravity: the position is the frame's; x and y given (bits 8
  // and 9), asked for as the pager asks (source 2, bits 12 to 15).
  SendToWindowManager(dpy, NativeId(window), "_NET_MOVERESIZE_WINDOW",
                      1 | (1 << 8) | (1 << 9) | (2 << 12), corner.x(), corner.y());
  XFlush(dpy);
}

void NativeSetTransientFor(QWidget* window, QWidget* owner) {
  Display* dpy = QtDisplay();
  if (!dpy || !window || !owner) return;
  const Window w = NativeId(window);
  // The toolkit writes the owner when it maps the window (a window manager
  // that tiles decides then whether the window floats); written here as
  // well for a window shown already.
  if (window->windowHandle() && owner->windowHandle())
    window->windowHandle()->setTransientParent(owner->windowHandle());
  XSetTransientForHint(dpy, w, NativeId(owner));
  // The toolkit's dialog type would take buttons away on some window
  // managers: the window stays a normal one for them.
  const std::vector<Atom> type = AtomList(dpy, w, "_NET_WM_WINDOW_TYPE");
  if (type.empty() || type.front() == XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False))
    SetAtoms(dpy, w, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_NORMAL"});
  XFlush(dpy);
}

void NativeSetOwnGroup(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  XWMHints* hints = XGetWMHints(dpy, w);
  XWMHints fresh{};
  XWMHints* h = hints ? hints : &fresh;
  h->flags |= WindowGroupHint;
  h->window_group = w;
  XSetWMHints(dpy, w, h);
  if (hints) XFree(hints);
  XFlush(dpy);
}

bool NativeWindowManagerTiles() {
  Display* dpy = QtDisplay();
  return dpy && WindowManagerName(dpy) == "i3";
}

namespace {

// Takes a shade back as soon as the window manager reports it.
class ShadeRefusal : public QAbstractNativeEventFilter {
 public:
  static ShadeRefusal& Instance() {
    static ShadeRefusal instance;
    return instance;
  }
  void Watch(QWidget* window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& p) { return p.isNull(); });
    for (const auto& p : windows_)
      if (p == window) return;
    windows_.emplace_back(window);
  }
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    auto* pn = reinterpret_cast<xcb_property_notify_event_t*>(ev);
    Display* dpy = QtDisplay();
    if (!dpy || pn->atom != XInternAtom(dpy, "_NET_WM_STATE", False)) return false;
    for (const auto& p : windows_) {
      if (!p || NativeId(p) != pn->window) continue;
      if (HasAtom(dpy, pn->window, "_NET_WM_STATE", "_NET_WM_STATE_SHADED")) {
        // 0: remove; 1: a normal application.
        SendToWindowManager(dpy, pn->window, "_NET_WM_STATE", 0,
                            static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_SHADED", False)),
                            0, 1);
        XFlush(dpy);
      }
    }
    return false;
  }

 private:
  ShadeRefusal() { QCoreApplication::instance()->installNativeEventFilter(this); }
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace

void NativeRefuseShade(QWidget* window) {
  if (!QtDisplay() || !window) return;
  ShadeRefusal::Instance().Watch(window);
}

namespace {

// Requests to minimize a watched window, sent to the root window for the
// window manager (ICCCM WM_CHANGE_STATE), are seen here as well: the root's
// substructure events are asked for while a window is watched.
class MinimizeRequests : public QAbstractNativeEventFilter {
 public:
  static MinimizeRequests& Instance() {
    static MinimizeRequests instance;
    return instance;
  }
  void Watch(Display* dpy, QWidget* window, std::function<void()> minimize) {
    Unwatch(dpy, window);
    watched_.push_back({window, std::move(minimize)});
    SelectRoot(dpy);
  }
  void Unwatch(Display* dpy, QWidget* window) {
    std::erase_if(watched_, [window](const Entry& e) { return !e.window || e.window == window; });
    SelectRoot(dpy);
  }
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || watched_.empty()) return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    if ((ev->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    auto* cm = reinterpret_cast<xcb_client_message_event_t*>(ev);
    Display* dpy = QtDisplay();
    if (!dpy || cm->format != 32 || cm->type != XInternAtom(dpy, "WM_CHANGE_STATE", False) ||
        cm->data.data32[0] != IconicState)
      return false;
    for (const Entry& e : watched_) {
      if (e.window && NativeId(e.window) == cm->window && e.minimize) {
        // Run once the event is handled: the handler may hide the window.
        QTimer::singleShot(0, e.window, e.minimize);
        return true;
      }
    }
    return false;
  }

 private:
  struct Entry {
    QPointer<QWidget> window;
    std::function<void()> minimize;
  };
  MinimizeRequests() { QCoreApplication::instance()->installNativeEventFilter(this); }
  void SelectRoot(Display* dpy) {
    const bool want = !watched_.empty();
    if (want == selected_) return;
    XWindowAttributes attrs;
    const Window root = DefaultRootWindow(dpy);
    if (!XGetWindowAttributes(dpy, root, &attrs)) return;
    const long mask = want ? attrs.your_event_mask | SubstructureNotifyMask
                           : attrs.your_event_mask & ~SubstructureNotifyMask;
    XSelectInput(dpy, root, mask);
    XFlush(dpy);
    selected_ = want;
  }
  std::vector<Entry> watched_;
  bool selected_ = false;
};

}  // namespace

void NativeIconifyAgain(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  const Window w = NativeId(window);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  long state = WithdrawnState;
  if (XGetWindowProperty(dpy, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success && data) {
    if (format == 32 && count >= 1) state = reinterpret_cast<long*>(data)[0];
    XFree(data);
  }
  if (state != NormalState) return;  // minimized already, or no longer managed
  XIconifyWindow(dpy, w, DefaultScreen(dpy));
  XFlush(dpy);
}

void NativeWatchMinimizeRequests(QWidget* window, bool watch, std::function<void()> minimize) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return;
  if (watch) MinimizeRequests::Instance().Watch(dpy, window, std::move(minimize));
  else MinimizeRequests::Instance().Unwatch(dpy, window);
}

bool NativeCompositorPlacesWindows() {
  // The X window manager of wlroots compositors (sway): it puts a window
  // where the compositor lays it out and answers a move of a shown one with
  // nothing. (KWin's and mutter's, as the X window managers they are,
  // honour moves and report them.)
  Display* dpy = QtDisplay();
  return dpy && WindowManagerName(dpy) == "wlroots wm";
}

void NativeAdoptPosition(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window || !window->isVisible()) return;
  const Window w = NativeId(window);
  if (!IsMapped(dpy, w)) return;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child)) return;
  const QPoint actual(x, y);
  const QPoint believed = window->geometry().topLeft();
  // A move to where the window is: nothing changes on the screen, and the
  // toolkit takes the place as the window's.
  if (actual != believed) window->move(window->pos() + (actual - believed));
}

// Whether a window is the top of the window manager's stacking order, read
// from the root window's _NET_CLIENT_LIST_STACKING. The list is read again
// only after the window manager has changed it, so asking costs no request
// while the stacking stays as it is.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "adapters/qt/NativeWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <xcb/xcb.h>

namespace {

Display* QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

class StackingWatch : public QAbstractNativeEventFilter {
 public:
  static StackingWatch& Instance(Display* dpy) {
    static StackingWatch instance(dpy);
    return instance;
  }

  // The client window on top of the stacking list; 0 without a list.
  Window Top() {
    if (stale_) {
      stale_ = false;
      top_ = ReadTop();
    }
    return top_;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    auto* pn = reinterpret_cast<xcb_property_notify_event_t*>(ev);
    if (pn->window == root_ && pn->atom == list_) stale_ = true;
    return false;
  }

 private:
  explicit StackingWatch(Display* dpy)
      : dpy_(dpy),
        root_(DefaultRootWindow(dpy)),
        list_(XInternAtom(dpy, "_NET_CLIENT_LIST_STACKING", False)) {
    // The list's changes come as property events of the root window; the
    // toolkit asks for them already, else they are asked for here.
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy_, root_, &attrs) && !(attrs.your_event_mask & PropertyChangeMask))
      XSelectInput(dpy_, root_, attrs.your_event_mask | PropertyChangeMask);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  Window ReadTop() const {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window top = 0;
    // From the bottom of the stack to its top, in one request.
    if (XGetWindowProperty(dpy_, root_, list_, 0, 1 << 16, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success && data) {
      if (type == XA_WINDOW && format == 32 && count > 0)
        top = reinterpret_cast<Window*>(data)[count - 1];
      XFree(data);
    }
    return top;
  }

  Display* dpy_;
  Window root_;
  Atom list_;
  bool stale_ = true;
  Window top_ = 0;
};

}  // namespace

bool NativeOnTopOfStacking(QWidget* window) {
  Display* dpy = QtDisplay();
  if (!dpy || !window) return false;
  QWindow* handle = window->windowHandle();
  if (!handle) return false;
  return StackingWatch::Instance(dpy).Top() == static_cast<Window>(handle->winId());
}

#include "adapters/x11/X11FullScreenProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Errors for a window that went away between the two reads are expected:
// they make the read fail, never the program.
int g_lastError = 0;
int RecordError(Display*, XErrorEvent* e) {
  g_lastError = e->error_code;
  return 0;
}

class X11FullScreenProbe : public IFullScreenProbe {
 public:
  explicit X11FullScreenProbe(Display* dpy) : dpy_(dpy) {
    active_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
    state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
    fullScreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
  }
  ~X11FullScreenProbe() override { XCloseDisplay(dpy_); }

  bool ActiveWindowIsFullScreen() override {
    XErrorHandler previous = XSetErrorHandler(RecordError);
    g_lastError = 0;
    bool result = false;
    Window active = 0;
    if (ReadWindow(DefaultRootWindow(dpy_), active) && active != 0) {
      result = HasState(active, fullScreen_);
    }
    XSync(dpy_, False);
    XSetErrorHandler(previous);
    return result && g_lastError == 0;
  }

 private:
  bool ReadWindow(Window w, Window& out) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(dpy_, w, active_, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    if (status != Success || !data) return false;
    if (count == 1 && format == 32) out = *reinterpret_cast<Window*>(data);
    XFree(data);
    return count == 1;
  }

  bool HasState(Window w, Atom wanted) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(dpy_, w, state_, 0, 64, False, XA_ATOM, &type,
                                          &format, &count, &after, &data);
    if (status != Success || !data) return false;
    bool found = false;
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == wanted;
    XFree(data);
    return found;
  }

  Display* dpy_;
  Atom active_, state_, fullScreen_;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreateX11FullScreenProbe() {
  if (Display* dpy = XOpenDisplay(nullptr)) return std::make_unique<X11FullScreenProbe>(dpy);
  return std::make_unique<NullFullScreenProbe>();
}

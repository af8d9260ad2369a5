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

// The connection is opened when the first question comes (a break that is
// due), not at start: most runs never ask. Without a display the answer is
// "not full-screen", as it stays once opening has failed.
class X11FullScreenProbe : public IFullScreenProbe {
 public:
  ~X11FullScreenProbe() override {
    if (dpy_) XCloseDisplay(dpy_);
  }

  bool ActiveWindowIsFullScreen() override {
    if (!Open()) return false;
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
  bool Open() {
    if (dpy_ || triedOpen_) return dpy_ != nullptr;
    triedOpen_ = true;
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return false;
    active_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
    state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
    fullScreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
    return true;
  }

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

  Display* dpy_ = nullptr;
  bool triedOpen_ = false;
  Atom active_ = 0, state_ = 0, fullScreen_ = 0;
};

}  // namespace

std::unique_ptr<IFullScreenProbe> CreateX11FullScreenProbe() {
  return std::make_unique<X11FullScreenProbe>();
}

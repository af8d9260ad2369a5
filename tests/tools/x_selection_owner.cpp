// Prints the window that owns an X selection (decimal, 0 when none), for the
// end-to-end tests: `x_selection_owner _NET_SYSTEM_TRAY_S0` names the tray host.
#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SELECTION\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const Atom selection = XInternAtom(display, argv[1], False);
  std::printf("%lu\n", static_cast<unsigned long>(XGetSelectionOwner(display, selection)));
  XCloseDisplay(display);
  return 0;
}

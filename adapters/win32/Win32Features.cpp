/*
 * Sends balloon texts to the tray icon, asks about the foreground window, and keeps topmost
 * windows over monitors outside a given rectangle. CoverAllBut compares the monitors present now
 * with the covers of the last call: it drops those no longer wanted, raises those that still fit
 * and creates the rest, so it can be called repeatedly.
 */
#include "adapters/win32/Win32Features.h"

#include <algorithm>

#include "adapters/win32/native/NativeTray.h"
#include "platform/User32.h"

void Win32Notifier::Notify(const std::string& text) {
  native::ShowBalloon(trayWindow_.hWnd(), 1, "RSI Tempolino", text);
}

bool Win32FullScreenProbe::ActiveWindowIsFullScreen() { return native::ForegroundIsFullScreen(); }

namespace {

bool Same(const ScreenRect& a, const ScreenRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// A cover: no frame, topmost, no task-bar button; only the program (or the
// end of the session) closes it.
class CoverWindow : public Win32Window {
 public:
  explicit CoverWindow(const ScreenRect& area) : Win32Window(Design()) {
    // Design() makes the window 1 x 1; it gets its real area here, before it is shown.
    SetWindowPos(HWND_TOPMOST, area.Left, area.Top, area.Width, area.Height, 0x0010);  // no activate
    native::ShowTop(Handle(), 8);  // SW_SHOWNA
  }

 protected:
  bool AllowClose(int unloadReason) override {
    // Both must agree: any other reason is refused, and even at session end the base class can
    // still say no.
    return unloadReason == UnloadReason::SessionEnds && Win32Window::AllowClose(unloadReason);
  }

 private:
  static native::WindowDesign Design() {
    native::WindowDesign design;
    design.caption = "RSI Tempolino";
    design.popup = true;
    design.noTaskbar = true;
    design.clientWidth = 1;
    design.clientHeight = 1;
    return design;
  }
};

}  // namespace

Win32CoverWindows::~Win32CoverWindows() { Uncover(); }

void Win32CoverWindows::CoverAllBut(const ScreenRect& keep) {
  std::vector<ScreenRect> wanted;
  for (const native::Rect& m : native::Monitors()) {
    const ScreenRect area{m.left, m.top, m.width, m.height};
    // With monitors 0,0 1920 x 1080 and 1920,0 1280 x 1024 and keep equal to the first, only the
    // second is wanted.
    if (!Same(area, keep) && m.width > 0 && m.height > 0) wanted.push_back(area);
  }
  // Covers of monitors that went, or that now hold the break screen, close.
  std::erase_if(covers_, [&](const Cover& c) {
    return std::none_of(wanted.begin(), wanted.end(),
                        [&](const ScreenRect& w) { return Same(w, c.area); });
  });
  for (const ScreenRect& area : wanted) {
    auto found = std::find_if(covers_.begin(), covers_.end(),
                              [&](const Cover& c) { return Same(c.area, area); });
    if (found != covers_.end()) {
      // Another topmost window may have come above a kept cover, so it is raised again in place.
      found->window->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | 0x0010);
      continue;
    }
    covers_.push_back({area, std::make_unique<CoverWindow>(area)});
  }
}

void Win32CoverWindows::Uncover() { covers_.clear(); }

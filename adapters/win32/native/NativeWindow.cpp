#include "adapters/win32/native/NativeWindow.h"
#include "adapters/win32/native/NativeSystem.h"

#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace native {
namespace {

constexpr char kFormClass[] = "TempolinoForm";
constexpr char kPanelClass[] = "TempolinoPanel";
constexpr char kProgramClass[] = "TempolinoProgram";
constexpr char kControlClass[] = "TempolinoControl";
constexpr int kComboListHeight = 200;  // the drop-down part below a list's box

HWND H(Handle h) { return reinterpret_cast<HWND>(h); }

Handle N(HWND h) { return reinterpret_cast<Handle>(h); }

// Design geometry is in pixels at 96 dots per inch; the program declares
// itself aware of each monitor's DPI, so everything is scaled to the DPI of
// the window it lies in here (the system's until the window is told of
// another, WM_DPICHANGED) and back when read.
int DpiOf(HWND h);
int Px(int dpi, int v) { return ::MulDiv(v, dpi, 96); }
int Dp(int dpi, int v) { return ::MulDiv(v, 96, dpi); }
Rect ToPx(int dpi, const Rect& r) {
  return {Px(dpi, r.left), Px(dpi, r.top), Px(dpi, r.width), Px(dpi, r.height)};
}
Rect ToDp(int dpi, const Rect& r) {
  return {Dp(dpi, r.left), Dp(dpi, r.top), Dp(dpi, r.width), Dp(dpi, r.height)};
}
COLORREF Ref(int rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
int Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// Solid brushes by colour, made once.
HBRUSH Brush(int rgb) {
  static std::map<int, HBRUSH> brushes;
  auto& b = brushes[rgb];
  if (!b) b = ::CreateSolidBrush(Ref(rgb));
  return b;
}

// Fonts by their design and DPI, made once.
HFONT Font(const FontDesign& f, int dpi) {
  static std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts;
  const int height = -static_cast<int>(std::lround(f.points * dpi / 72.0));
  auto& font = fonts[{f.family, height, f.bold, f.underline}];
  if (!font)
    font = ::CreateFontA(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, f.underline, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, f.family.c_str());
  return font;
}

// What the program's own window classes keep per window.
struct WindowData {
  WindowEvents* events = nullptr;
  int background = 0;
  bool fixedBackground = false;  // a design colour, not the system's
  bool noMove = false;
  bool escapeCloses = false;
  HWND firstFocus = nullptr;  // the control that has the focus when the window opens
  bool panel = false;
  int dpi = 0;  // the DPI the window is laid out for
  // A move or resize of a top-level window asked for and not yet made: the
  // steps of one layout (left, then top, ...) go to the window system as
  // one change, or a window manager's late answer to the first step can
  // undo the later ones.
  bool pending = false;
  Rect pendingRect;
};
constexpr UINT kApplyGeometry = WM_APP + 1;

WindowData* Data(HWND h) {
  return reinterpret_cast<WindowData*>(::GetWindowLongPtrA(h, GWLP_USERDATA));
}

// What the program's child controls keep: their colours, and their design
// box and font, from which they are laid out again at another DPI.
struct ChildData {
  ControlKind kind = ControlKind::Label;
  int text = kNoColour;
  int back = kNoColour;
  Rect asked;  // the box the program asked for
  bool hasFont = false;
  FontDesign font;
  // A text that must show whole (fitted to its box and font).
  bool fitted = false;
  bool hand = false;  // a link: the hand pointer over it
  bool enterPresses = false;  // a push button that Enter presses when focused
};
std::map<HWND, ChildData>& Children() {
  static std::map<HWND, ChildData> children;
  return children;
}

int BackgroundOf(HWND parent) {
  if (WindowData* d = Data(parent)) return d->background;
  return Rgb(::GetSysColor(COLOR_BTNFACE));
}

bool FixedBackgroundOf(HWND parent) {
  const WindowData* d = Data(parent);
  return d && d->fixedBackground;
}

// WM_CTLCOLOR*: every colour set, never what the device context happens to
// hold. A control's own colours first; text on a background of the design
// is black (or the design's colour) whatever the system's colours are; text
// on a background of the system's (edit boxes, lists, push buttons' faces,
// windows without a colour of their own) takes the system's matching text
// colour.
LRESULT ControlColours(HWND parent, HDC dc, HWND control, bool edit) {
  const auto it = Children().find(control);
  const ChildData* child = it == Children().end() ? nullptr : &it->second;
  const bool ownText = child && child->text != kNoColour;
  const bool ownBack = child && child->back != kNoColour;
  if (edit) {
    ::SetTextColor(dc, ownText ? Ref(child->text) : ::GetSysColor(COLOR_WINDOWTEXT));
    if (ownBack) {
      ::SetBkColor(dc, Ref(child->back));
      return reinterpret_cast<LRESULT>(Brush(child->back));
    }
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  }
  const int back = ownBack ? child->back : BackgroundOf(parent);
  const bool face = child && child->kind == ControlKind::Button;  // drawn on the system's face
  const bool fixed = !face && (ownBack || FixedBackgroundOf(parent));
  ::SetTextColor(dc, ownText ? Ref(child->text)
                     : face  ? ::GetSysColor(COLOR_BTNTEXT)
                     : fixed ? Ref(0x000000)
                             : ::GetSysColor(COLOR_BTNTEXT));
  ::SetBkColor(dc, Ref(back));
  return reinterpret_cast<LRESULT>(Brush(back));
}

class DcCanvas : public Canvas {
 public:
  DcCanvas(HDC dc, int dpi) : dc_(dc), dpi_(dpi) {}
  void Fill(const Rect& r, int colour) override {
    const Rect p = ToPx(dpi_, r);
    RECT rc{p.left, p.top, p.left + p.width, p.top + p.height};
    ::FillRect(dc_, &rc, Brush(colour));
  }
  void Text(int x, int y, int align, const std::string& text, const FontDesign& font,
            int colour) override {
    HGDIOBJ old = ::SelectObject(dc_, Font(font, dpi_));
    SIZE size{};
    ::GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    int left = Px(dpi_, x);
    if (align == 1) left -= size.cx / 2;
    if (align == 2) left -= size.cx;
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetTextColor(dc_, Ref(colour));
    ::TextOutA(dc_, left, Px(dpi_, y) - size.cy / 2, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(dc_, old);
  }

 private:
  HDC dc_;
  int dpi_;
};

void LayOutAgain(HWND window);

// The window of ours that was activated last: activation counts when it
// moves from one of our windows (or none) to another, not back from elsewhere.
HWND g_lastActive = nullptr;
bool g_quit = false;
int g_quitStatus = 0;
int g_menuLoops = 0;  // menus of our windows being tracked (they nest)

struct ProgramState {
  HWND window = nullptr;
  int nextTimer = 1;
  std::map<UINT_PTR, std::function<void()>> timers;
  std::map<UINT, std::function<void()>> messages;
  std::function<void()> onSessionEnd;
};
ProgramState& Program() {
  static ProgramState state;
  return state;
}

LRESULT CALLBACK FormProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowData* d = Data(h);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
      ::SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      break;
    }
    case WM_NCDESTROY:
      if (g_lastActive == h) g_lastActive = nullptr;
      delete d;
      ::SetWindowLongPtrA(h, GWLP_USERDATA, 0);
      break;
    case WM_ERASEBKGND: {
      if (!d) break;
      RECT rc;
      ::GetClientRect(h, &rc);
      ::FillRect(reinterpret_cast<HDC>(wp), &rc, Brush(d->background));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(h, &ps);
      if (d && d->events) {
        DcCanvas canvas(dc, DpiOf(h));
        d->events->Paint(canvas);
      }
      ::EndPaint(h, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColours(h, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), false);
    case WM_CTLCOLOREDIT:
      return ControlColours(h, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), true);
    case WM_COMMAND:
      // Escape (the dialog id IDCANCEL) does what the close box does in a
      // window that asks for it.
      if (LOWORD(wp) == IDCANCEL && d && d->escapeCloses && d->events) {
        d->events->CloseRequested(false);
        return 0;
      }
      // Clicks of buttons, check boxes and labels, and menu items, carry
      // notification code 0; the dialog ids IDOK and IDCANCEL that Enter and
      // Escape make are not ours otherwise.
      if (HIWORD(wp) == 0 && LOWORD(wp) >= 100 && d && d->events && !d->panel) {
        d->events->Command(LOWORD(wp));
        return 0;
      }
      if (d && d->panel) {
        // A panel passes its children's clicks on to its window.
        if (HWND top = ::GetAncestor(h, GA_ROOT)) return ::SendMessageA(top, msg, wp, lp);
      }
      break;
    case WM_SETCURSOR: {
      const auto it = Children().find(reinterpret_cast<HWND>(wp));
      if (it != Children().end() && it->second.hand && LOWORD(lp) == HTCLIENT) {
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    }
    case WM_ENTERMENULOOP:
      ++g_menuLoops;
      break;
    case WM_EXITMENULOOP:
      if (g_menuLoops > 0) --g_menuLoops;
      break;
    case WM_CLOSE:
      // Whether the window goes is the program's decision, never the default.
      if (d && d->events) d->events->CloseRequested(false);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && g_lastActive != h) {
        g_lastActive = h;
        if (d && d->events) d->events->Activated();
      }
      // A window that names its first focus gives it the keyboard focus
      // whenever it becomes active with none of its controls holding it.
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp) && d && d->firstFocus &&
          ::IsWindow(d->firstFocus) && !::IsChild(h, ::GetFocus())) {
        ::SetFocus(d->firstFocus);
        return 0;
      }
      break;
    case WM_SIZE:
      if (d && d->events && !d->panel) {
        const int state = wp == SIZE_MINIMIZED ? 1 : wp == SIZE_MAXIMIZED ? 2 : 0;
        if (wp == SIZE_MINIMIZED || wp == SIZE_MAXIMIZED || wp == SIZE_RESTORED)
          d->events->SizeChanged(state);
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (d && d->noMove && wp == HTCAPTION) {
        ::SetActiveWindow(h);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if (d && d->noMove && (wp & 0xFFF0) == SC_MOVE) return 0;
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_DPICHANGED:
      // Moved to a monitor of another DPI (or its DPI changed): the window
      // at the rectangle the system suggests, then its fonts and controls
      // laid out again for the new DPI within it.
      if (d && !d->panel && LOWORD(wp) > 0) {
        d->dpi = LOWORD(wp);
        if (const auto* r = reinterpret_cast<const RECT*>(lp))
          ::SetWindowPos(h, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        LayOutAgain(h);
        // Every control painted afresh: a control drawn over its parent's
        // background would otherwise keep its text at the old size beneath.
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return 0;
      }
      break;
    case kApplyGeometry:
      if (d && d->pending) {
        d->pending = false;
        const Rect r = ToPx(DpiOf(h), d->pendingRect);
        ::SetWindowPos(h, nullptr, r.left, r.top, r.width, r.height,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
      }
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(h, msg, wp, lp);
}

LRESULT CALLBACK PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowData* d = Data(h);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole panel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(h, &ps);
      RECT rc;
      ::GetClientRect(h, &rc);
      if (d) ::FillRect(dc, &rc, Brush(d->background));
      ::EndPaint(h, &ps);
      return 0;
    }
    default:
      return FormProc(h, msg, wp, lp);
  }
}

LRESULT CALLBACK ProgramProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ProgramState& p = Program();
  switch (msg) {
    case WM_TIMER: {
      const auto it = p.timers.find(wp);
      if (it != p.timers.end()) {
        auto callback = it->second;  // the callback may stop its own timer
        callback();
      }
      return 0;
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp && p.onSessionEnd) p.onSessionEnd();
      return 0;
    default:
      if (msg >= 0xC000) {
        const auto it = p.messages.find(msg);
        if (it != p.messages.end()) {
          auto callback = it->second;
          callback();
          return 0;
        }
      }
      break;
  }
  return ::DefWindowProcA(h, msg, wp, lp);
}

struct ControlData {
  ControlEvents* events = nullptr;
  HICON icon = nullptr;
};

LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* d = reinterpret_cast<ControlData*>(::GetWindowLongPtrA(h, GWLP_USERDATA));
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
      ::SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      break;
    }
    case WM_NCDESTROY:
      delete d;
      ::SetWindowLongPtrA(h, GWLP_USERDATA, 0);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(h, &ps);
      RECT rc;
      ::GetClientRect(h, &rc);
      ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
      if (d && d->icon) ::DrawIconEx(dc, 0, 0, d->icon, 0, 0, 0, nullptr, DI_NORMAL);
      ::EndPaint(h, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The shell's tray callback comes as this message too: the mouse
      // message number in lParam's low word.
      if (d && d->events)
        d->events->MouseMove(static_cast<unsigned>(wp), static_cast<short>(LOWORD(lp)),
                             static_cast<short>(HIWORD(lp)));
      return 0;
    case WM_SIZE:
      if (d && d->events) d->events->Resized();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(h, msg, wp, lp);
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = FormProc;
  form.hInstance = instance;
  form.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  form.hIcon = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON,
                                               ::GetSystemMetrics(SM_CXICON),
                                               ::GetSystemMetrics(SM_CYICON), 0));
  form.hIconSm = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0));
  form.lpszClassName = kFormClass;
  ::RegisterClassExA(&form);
  WNDCLASSEXA panel = form;
  panel.lpfnWndProc = PanelProc;
  panel.hIcon = panel.hIconSm = nullptr;
  panel.lpszClassName = kPanelClass;
  ::RegisterClassExA(&panel);
  WNDCLASSEXA control = panel;
  control.lpfnWndProc = ControlProc;
  control.lpszClassName = kControlClass;
  ::RegisterClassExA(&control);
  WNDCLASSEXA program{};
  program.cbSize = sizeof program;
  program.lpfnWndProc = ProgramProc;
  program.hInstance = instance;
  program.lpszClassName = kProgramClass;
  ::RegisterClassExA(&program);
}

}  // namespace

namespace {

// The size a text needs in a font: one line, or wrapped at width.
SIZE TextSize(HWND h, HFONT font, const std::string& text, int width, bool wrap) {
  HDC dc = ::GetDC(h);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT r{0, 0, wrap ? width : 0, 0};
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  ::SelectObject(dc, old);
  ::ReleaseDC(h, dc);
  return {r.right - r.left, r.bottom - r.top};
}

Rect AskedOrActual(HWND h);

// Labels, check boxes and buttons show their whole text in the font the
// system really gives: where the design box is too small, the box grows
// (to the right, on both sides for centred texts, downwards for a wrapped
// text) as far as no other control is covered, and only then does the font
// shrink by whole points. The program keeps seeing its design box.
void FitText(HWND h) {
  auto it = Children().find(h);
  if (it == Children().end() || !it->second.fitted) return;
  ChildData& c = it->second;
  HWND parent = ::GetParent(h);
  const int dpi = DpiOf(h);
  const Rect box = ToPx(dpi, c.asked);
  RECT client;
  ::GetClientRect(parent, &client);
  int leftLimit = 0, rightLimit = client.right, bottomLimit = client.bottom;
  for (HWND s = ::GetWindow(parent, GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) {
    if (s == h || !(::GetWindowLongA(s, GWL_STYLE) & WS_VISIBLE)) continue;
    const Rect o = ToPx(dpi, AskedOrActual(s));
    if (o.width <= 0 || o.height <= 0) continue;
    const bool rows = o.top < box.top + box.height && o.top + o.height > box.top;
    const bool columns = o.left < box.left + box.width && o.left + o.width > box.left;
    if (rows && columns) continue;  // a frame or panel it lies on
    if (rows && o.left >= box.left + box.width) rightLimit = std::min(rightLimit, o.left);
    if (rows && o.left + o.width <= box.left) leftLimit = std::max(leftLimit, o.left + o.width);
    if (columns && o.top >= box.top + box.height) bottomLimit = std::min(bottomLimit, o.top);
  }
  const std::string text = GetText(N(h));
  const bool wrap = c.kind == ControlKind::Label || c.kind == ControlKind::ClickLabel ||
                    c.kind == ControlKind::CentredLabel;
  const bool centred = c.kind == ControlKind::CentredLabel || c.kind == ControlKind::Button;
  const int extra = c.kind == ControlKind::CheckBox
                        ? ::MulDiv(::GetSystemMetrics(SM_CXMENUCHECK), dpi, SystemDpi()) + Px(dpi, 6)
                    : c.kind == ControlKind::Button ? Px(dpi, 8)
                                                    : 0;
  Rect chosen = box;
  FontDesign font = c.font;
  for (;;) {
    HFONT f = Font(font, dpi);
    const SIZE line = TextSize(h, f, text, 0, false);
    const int wanted = line.cx + extra;
    Rect r = box;
    if (wanted > box.width) {
      // Wider, as far as the neighbours allow.
      if (centred) {
        const int grow = std::min({wanted - box.width, 2 * (box.left - leftLimit),
                                   2 * (rightLimit - box.left - box.width)});
        r.left -= std::max(0, grow) / 2;
        r.width += std::max(0, grow) / 2 * 2;
      } else {
        r.width = std::max(box.width, std::min(wanted, rightLimit - box.left));
      }
    }
    bool fits = r.width >= wanted;
    if (wrap) {
      const int height = TextSize(h, f, text, r.width - extra, true).cy;
      if (height <= r.height) {
        fits = true;
      } else if (height <= bottomLimit - r.top) {
        r.height = height;  // downwards
        fits = true;
      } else {
        fits = false;
      }
    } else if (line.cy > r.height + 2) {
      fits = false;
    }
    if (fits || font.points <= 6) {
      chosen = r;
      break;
    }
    font.points -= 1;
  }
  // A control made later that overlaps the text's box covers that part of
  // it: the text's window stops short of it where the text still fits.
  HFONT chosenFont = Font(font, dpi);
  auto fitsIn = [&](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return false;
    if (wrap) return TextSize(h, chosenFont, text, r.width - extra, true).cy <= r.height;
    const SIZE line = TextSize(h, chosenFont, text, 0, false);
    return line.cx + extra <= r.width && line.cy <= r.height + 2;
  };
  for (HWND s = ::GetWindow(h, GW_HWNDNEXT); s; s = ::GetWindow(s, GW_HWNDNEXT)) {
    if (!(::GetWindowLongA(s, GWL_STYLE) & WS_VISIBLE)) continue;
    const Rect o = ToPx(dpi, AskedOrActual(s));
    const bool overlaps = o.left < chosen.left + chosen.width && o.left + o.width > chosen.left &&
                          o.top < chosen.top + chosen.height && o.top + o.height > chosen.top;
    if (!overlaps || o.width <= 0 || o.height <= 0) continue;
    Rect left = chosen, above = chosen;
    left.width = o.left - chosen.left;
    above.height = o.top - chosen.top;
    if (o.left > chosen.left && fitsIn(left)) chosen = left;
    else if (o.top > chosen.top && fitsIn(above)) chosen = above;
  }
  ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font(font, dpi)), FALSE);
  ::SetWindowPos(h, nullptr, chosen.left, chosen.top, chosen.width, chosen.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  ::InvalidateRect(h, nullptr, TRUE);
}

Rect ActualRect(HWND h) {
  RECT rc;
  ::GetWindowRect(h, &rc);
  if (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
  return ToDp(DpiOf(h), {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top});
}

Rect AskedOrActual(HWND h) {
  const auto it = Children().find(h);
  if (it != Children().end() && it->second.fitted) return it->second.asked;
  return ActualRect(h);
}

int DpiOf(HWND h) {
  const WindowData* d = Data(::GetAncestor(h, GA_ROOT));
  return d && d->dpi > 0 ? d->dpi : SystemDpi();
}

// Places a child at its design box (or fits its text there) in its font,
// at the DPI of its window.
void PlaceChild(HWND h, const ChildData& c) {
  const int dpi = DpiOf(h);
  if (c.hasFont) ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.font, dpi)), FALSE);
  if (c.fitted) {
    FitText(h);
    return;
  }
  const Rect r = ToPx(dpi, c.asked);
  const int height = r.height + (c.kind == ControlKind::ComboList ? Px(dpi, kComboListHeight) : 0);
  ::SetWindowPos(h, nullptr, r.left, r.top, r.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void LayOutAgain(HWND window) {
  // Every control at its new size first, then the texts fitted among them.
  std::vector<HWND> controls;
  ::EnumChildWindows(
      window,
      [](HWND c, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(c);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND c : controls) {
    const auto it = Children().find(c);
    if (it != Children().end() && !it->second.fitted) PlaceChild(c, it->second);
  }
  for (HWND c : controls) {
    const auto it = Children().find(c);
    if (it != Children().end() && it->second.fitted) PlaceChild(c, it->second);
  }
}

}  // namespace

int SystemDpi() {
  static const int dpi = [] {
    HDC dc = ::GetDC(nullptr);
    const int d = dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc) ::ReleaseDC(nullptr, dc);
    return d > 0 ? d : 96;
  }();
  return dpi;
}

int SystemWindowColour() { return Rgb(::GetSysColor(COLOR_WINDOW)); }
int SystemButtonFaceColour() { return Rgb(::GetSysColor(COLOR_BTNFACE)); }
int SystemButtonTextColour() { return Rgb(::GetSysColor(COLOR_BTNTEXT)); }

Handle ProgramWindow() {
  ProgramState& p = Program();
  if (!p.window) {
    RegisterClasses();
    // A hidden top-level window (not message-only: it must hear the end of
    // the session and own the windows that have no task-bar button).
    p.window = ::CreateWindowExA(0, kProgramClass, "RSITempolino", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
  }
  return N(p.window);
}

Handle CreateTopWindow(const WindowDesign& design, WindowEvents* events) {
  RegisterClasses();
  DWORD style = design.popup ? WS_POPUP | WS_CLIPCHILDREN : WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (design.sysMenu && !design.popup) style |= WS_SYSMENU;
  if (design.minimizeBox) style |= WS_MINIMIZEBOX;
  if (design.maximizeBox) style |= WS_MAXIMIZEBOX;
  if (design.sizable) style |= WS_THICKFRAME;
  DWORD exStyle = WS_EX_CONTROLPARENT;
  if (design.dialogFrame) exStyle |= WS_EX_DLGMODALFRAME;
  const int dpi = SystemDpi();
  RECT r{0, 0, Px(dpi, design.clientWidth), Px(dpi, design.clientHeight)};
  ::AdjustWindowRectEx(&r, style, design.menu != 0, exStyle);
  auto* data = new WindowData;
  data->events = events;
  data->background = design.background == kNoColour ? SystemButtonFaceColour() : design.background;
  data->fixedBackground = design.background != kNoColour;
  data->dpi = dpi;
  data->noMove = design.noMove;
  data->escapeCloses = design.escapeCloses;
  HWND owner = design.noTaskbar ? H(ProgramWindow()) : nullptr;
  HWND h = ::CreateWindowExA(exStyle, kFormClass, design.caption.c_str(), style, CW_USEDEFAULT,
                             CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, owner,
                             reinterpret_cast<HMENU>(design.menu), ::GetModuleHandleA(nullptr), data);
  if (!h) delete data;
  return N(h);
}

void DestroyWindow(Handle window) {
  ClearEvents(window);
  HWND h = H(window);
  // Forget the colours of its children.
  for (auto it = Children().begin(); it != Children().end();)
    it = ::IsChild(h, it->first) || !::IsWindow(it->first) ? Children().erase(it) : std::next(it);
  ::DestroyWindow(h);
}

void ClearEvents(Handle window) {
  if (WindowData* d = Data(H(window))) d->events = nullptr;
}

namespace {
HMENU Popup(const std::vector<MenuItem>& items) {
  HMENU popup = ::CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (item.text.empty()) {
      ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    } else if (!item.submenu.empty()) {
      ::AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(item.submenu)),
                    item.text.c_str());
    } else {
      ::AppendMenuA(popup, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                    static_cast<UINT_PTR>(item.id), item.text.c_str());
    }
  }
  return popup;
}
}  // namespace

std::uintptr_t CreateMenuBar(const std::string& title, const std::vector<MenuItem>& items) {
  HMENU bar = ::CreateMenu();
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(items)), title.c_str());
  return reinterpret_cast<std::uintptr_t>(bar);
}

void ReplaceMenuBar(Handle window, std::uintptr_t menu) {
  HWND h = H(window);
  HMENU old = ::GetMenu(h);
  ::SetMenu(h, reinterpret_cast<HMENU>(menu));
  if (old) ::DestroyMenu(old);
  ::DrawMenuBar(h);
}

std::vector<Rect> Monitors() {
  std::vector<Rect> monitors;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT r, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<Rect>*>(lp)->push_back(
            ToDp(SystemDpi(), {r->left, r->top, r->right - r->left, r->bottom - r->top}));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

bool ForegroundIsFullScreen() {
  // The shell's own word first: a full-screen window (busy), a full-screen
  // Direct3D program, or presentation mode.
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SUCCEEDED(::SHQueryUserNotificationState(&state)) &&
      (state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
       state == QUNS_PRESENTATION_MODE)) {
    return true;
  }
  // Then the foreground window itself, where the shell does not say (older
  // shells, Wine): another program's window that covers its whole monitor.
  HWND h = ::GetForegroundWindow();
  if (!h || !::IsWindowVisible(h) || h == ::GetDesktopWindow() || h == ::GetShellWindow())
    return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(h, &process);
  if (process == ::GetCurrentProcessId()) return false;  // our own windows never count
  char cls[64] = {};
  ::GetClassNameA(h, cls, sizeof cls);
  const std::string name = cls;
  if (name == "Progman" || name == "WorkerW" || name == "Shell_TrayWnd") return false;
  RECT r;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetWindowRect(h, &r) ||
      !::GetMonitorInfoA(::MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &info))
    return false;
  const RECT& m = info.rcMonitor;
  return r.left <= m.left && r.top <= m.top && r.right >= m.right && r.bottom >= m.bottom;
}

// Puts a new control, made at the bottom of its siblings, just above the
// highest one whose design box holds its own (a bar on its frame).
void StackAboveHolder(HWND h) {
  auto box = [](HWND w) {
    const auto it = Children().find(w);
    return it != Children().end() ? it->second.asked : AskedOrActual(w);
  };
  const Rect mine = box(h);
  for (HWND s = ::GetWindow(h, GW_HWNDFIRST); s && s != h; s = ::GetWindow(s, GW_HWNDNEXT)) {
    const Rect o = box(s);
    if (mine.left < o.left || mine.top < o.top || mine.left + mine.width > o.left + o.width ||
        mine.top + mine.height > o.top + o.height)
      continue;
    HWND above = ::GetWindow(s, GW_HWNDPREV);
    ::SetWindowPos(h, above ? above : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

Handle CreateControl(Handle parent, ControlKind kind, int id, const std::string& text,
                     const Rect& r, const FontDesign* font, int textColour, int backColour) {
  RegisterClasses();
  const char* cls = "STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  int height = r.height;
  switch (kind) {
    case ControlKind::Label: style |= SS_LEFT | SS_NOPREFIX; break;
    case ControlKind::CentredLabel: style |= SS_CENTER | SS_NOPREFIX; break;
    case ControlKind::ClickLabel: style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY; break;
    case ControlKind::Button: cls = "BUTTON"; style |= BS_PUSHBUTTON | WS_TABSTOP; break;
    case ControlKind::CheckBox: cls = "BUTTON"; style |= BS_AUTOCHECKBOX | WS_TABSTOP; break;
    case ControlKind::Edit:
      cls = "EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::MultiLineEdit:
      cls = "EDIT";
      style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::ComboList:
      cls = "COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
      height += kComboListHeight;
      break;
    case ControlKind::GroupBox:
      cls = "BUTTON";
      style |= BS_GROUPBOX;
      // A frame paints no inside of its own: the form paints beneath it
      // (else what was there, after a change of DPI, stays).
      exStyle |= WS_EX_TRANSPARENT;
      break;
    case ControlKind::Panel: cls = kPanelClass; break;
  }
  WindowData* data = nullptr;
  if (kind == ControlKind::Panel) {
    data = new WindowData;
    data->panel = true;
    data->background = backColour == kNoColour ? BackgroundOf(H(parent)) : backColour;
    data->fixedBackground = backColour != kNoColour || FixedBackgroundOf(H(parent));
  }
  const int dpi = DpiOf(H(parent));
  HWND h = ::CreateWindowExA(exStyle, cls, text.c_str(), style, Px(dpi, r.left), Px(dpi, r.top),
                             Px(dpi, r.width), Px(dpi, height),
                             H(parent), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), data);
  if (!h) {
    delete data;
    return 0;
  }
  ChildData& child = Children()[h];
  child = ChildData{};
  child.kind = kind;
  child.text = textColour;
  child.back = kind == ControlKind::Panel ? kNoColour : backColour;
  child.asked = r;
  if (font) {
    child.hasFont = true;
    child.font = *font;
    ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font(*font, dpi)), FALSE);
  }
  // The controls keep the order they were made in, which is the order of
  // the Tab key and of screen readers; one made on another (a bar on its
  // frame) lies above it.
  StackAboveHolder(h);
  // Texts on a panel are clipped by it as designed; the others show whole.
  const bool texty = kind == ControlKind::Label || kind == ControlKind::CentredLabel ||
                     kind == ControlKind::ClickLabel || kind == ControlKind::CheckBox ||
                     kind == ControlKind::Button;
  if (texty && font && !(Data(H(parent)) && Data(H(parent))->panel)) child.fitted = true;
  // The room of the texts made before depends on this control too.
  for (HWND s = ::GetWindow(H(parent), GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) FitText(s);
  return N(h);
}

void FocusFirst(Handle window, Handle control) {
  if (WindowData* d = Data(H(window))) d->firstFocus = H(control);
}

void PressOnEnter(Handle button) {
  const auto it = Children().find(H(button));
  if (it != Children().end()) it->second.enterPresses = true;
}

void SetHandCursor(Handle control) {
  const auto it = Children().find(H(control));
  if (it != Children().end()) it->second.hand = true;
}

std::string GetText(Handle window) {
  HWND h = H(window);
  const int n = ::GetWindowTextLengthA(h);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const int got = ::GetWindowTextA(h, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

void SetText(Handle window, const std::string& text) {
  HWND h = H(window);
  if (GetText(window) == text) return;  // no repaint for the same text
  ::SetWindowTextA(h, text.c_str());
  // A label drawn on its parent's colour: repaint the parent below it too.
  const auto it = Children().find(h);
  if (it != Children().end() && it->second.kind != ControlKind::Edit &&
      it->second.kind != ControlKind::MultiLineEdit)
    ::InvalidateRect(h, nullptr, TRUE);
  FitText(h);
}

bool IsShown(Handle window) {
  return (::GetWindowLongA(H(window), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Show(Handle window, bool visible) { ::ShowWindow(H(window), visible ? SW_SHOWNA : SW_HIDE); }

Rect GetRect(Handle window) {
  HWND h = H(window);
  if (WindowData* d = Data(h); d && d->pending) return d->pendingRect;
  return AskedOrActual(h);
}

void SetRect(Handle window, const Rect& r) {
  HWND h = H(window);
  if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) {
    WindowData* d = Data(h);
    if (d && ::IsWindowVisible(h)) {
      // A shown window: the change goes out once the handler has returned.
      if (!d->pending) ::PostMessageA(h, kApplyGeometry, 0, 0);
      d->pending = true;
      d->pendingRect = r;
      return;
    }
  }
  const auto it = Children().find(h);
  if (it != Children().end()) {
    it->second.asked = r;
    PlaceChild(h, it->second);
    return;
  }
  const Rect p = ToPx(DpiOf(h), r);
  ::SetWindowPos(h, nullptr, p.left, p.top, p.width, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

Rect GetClientRect(Handle window) {
  RECT rc;
  ::GetClientRect(H(window), &rc);
  const int dpi = DpiOf(H(window));
  return {0, 0, Dp(dpi, rc.right), Dp(dpi, rc.bottom)};
}

void Repaint(Handle window) { ::InvalidateRect(H(window), nullptr, TRUE); }
void Enable(Handle window, bool enabled) { ::EnableWindow(H(window), enabled); }
bool IsEnabled(Handle window) { return ::IsWindowEnabled(H(window)) != 0; }
bool Exists(Handle window) { return window && ::IsWindow(H(window)); }

Handle CreateControlWindow(Handle parent, const Rect& r, ControlEvents* events) {
  RegisterClasses();
  auto* data = new ControlData;
  data->events = events;
  const Rect p = ToPx(DpiOf(H(parent)), r);
  HWND h = ::CreateWindowExA(0, kControlClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p.left,
                             p.top, p.width, p.height, H(parent), nullptr,
                             ::GetModuleHandleA(nullptr), data);
  if (!h) {
    delete data;
    return 0;
  }
  // Kept with its design box, so that it is placed again at another DPI.
  ChildData& child = Children()[h];
  child = ChildData{};
  child.kind = ControlKind::Panel;
  child.asked = r;
  return N(h);
}

void SetControlIcon(Handle control, std::uintptr_t icon) {
  HWND h = H(control);
  if (auto* d = reinterpret_cast<ControlData*>(::GetWindowLongPtrA(h, GWLP_USERDATA)))
    d->icon = reinterpret_cast<HICON>(icon);
  ::InvalidateRect(h, nullptr, TRUE);
}

void ShowTop(Handle window, int showCommand) { ::ShowWindow(H(window), showCommand); }
bool IsMinimized(Handle window) { return ::IsIconic(H(window)) != 0; }
bool IsMaximized(Handle window) { return ::IsZoomed(H(window)) != 0; }

int SetWindowPos(Handle window, int insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  HWND after = HWND_TOP;
  switch (insertAfter) {
    case -1: after = HWND_TOPMOST; break;
    case -2: after = HWND_NOTOPMOST; break;
    case 1: after = HWND_BOTTOM; break;
    default: after = HWND_TOP; break;
  }
  // A topmost window asked to be topmost again (the break screen at every
  // tick) keeps its place while a message box is shown: the box stays above.
  if (after == HWND_TOPMOST && MessageBoxOpen() && IsTopmost(window)) {
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) return 1;
    flags |= SWP_NOZORDER;
  }
  const int dpi = DpiOf(H(window));
  return ::SetWindowPos(H(window), after, Px(dpi, x), Px(dpi, y), Px(dpi, cx), Px(dpi, cy), flags)
             ? 1
             : 0;
}

bool IsTopmost(Handle window) {
  return (::GetWindowLongA(H(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void SetTaskbarButton(Handle window, bool button) {
  HWND h = H(window);
  const LONG ex = ::GetWindowLongA(h, GWL_EXSTYLE);
  const LONG wanted = button ? ex | WS_EX_APPWINDOW : ex & ~WS_EX_APPWINDOW;
  if (wanted == ex) return;
  // The task bar looks at the style when a window is shown: a shown window
  // is hidden and shown again in its state, without activation.
  const bool shown = ::IsWindowVisible(h) != 0;
  if (shown) ::ShowWindow(h, SW_HIDE);
  ::SetWindowLongA(h, GWL_EXSTYLE, wanted);
  if (shown) ::ShowWindow(h, SW_SHOWNA);
}

void Activate(Handle window) {
  HWND h = H(window);
  ::SetForegroundWindow(h);
  ::SetActiveWindow(h);
}

void BringToFront(Handle window, bool topmost) {
  HWND h = H(window);
  if (::IsIconic(h)) ::ShowWindow(h, SW_RESTORE);
  ::SetWindowPos(h, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  // The shell lets the owner of a clicked notification icon take the
  // foreground (it calls AllowSetForegroundWindow for it). Without that
  // right the system only flashes the window's task-bar button.
  ::SetForegroundWindow(h);
  ::SetActiveWindow(h);
}

std::vector<Handle> ProgramWindows() {
  std::vector<Handle> windows;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        char cls[32] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) == kFormClass)
          reinterpret_cast<std::vector<Handle>*>(lp)->push_back(N(h));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

Handle ActiveWindow() { return N(::GetActiveWindow()); }

int GetCheck(Handle box) {
  return ::SendMessageA(H(box), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}
void SetCheck(Handle box, int value) {
  ::SendMessageA(H(box), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}
void LimitText(Handle edit, int length) {
  ::SendMessageA(H(edit), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}
int ComboCount(Handle box) { return static_cast<int>(::SendMessageA(H(box), CB_GETCOUNT, 0, 0)); }
std::string ComboItem(Handle box, int index) {
  const LRESULT n = ::SendMessageA(H(box), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n == CB_ERR) return {};
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  ::SendMessageA(H(box), CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}
std::intptr_t ComboItemData(Handle box, int index) {
  return ::SendMessageA(H(box), CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}
void ComboSetItemData(Handle box, int index, std::intptr_t data) {
  ::SendMessageA(H(box), CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}
int ComboSelection(Handle box) {
  const LRESULT i = ::SendMessageA(H(box), CB_GETCURSEL, 0, 0);
  return i == CB_ERR ? -1 : static_cast<int>(i);
}
void ComboSelect(Handle box, int index) {
  ::SendMessageA(H(box), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
int ComboInsert(Handle box, int index, const std::string& text) {
  return static_cast<int>(::SendMessageA(H(box), CB_INSERTSTRING, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

int StartTimer(unsigned milliseconds, std::function<void()> onTimer) {
  ProgramState& p = Program();
  HWND h = H(ProgramWindow());
  const int id = p.nextTimer++;
  p.timers[static_cast<UINT_PTR>(id)] = std::move(onTimer);
  ::SetTimer(h, static_cast<UINT_PTR>(id), milliseconds, nullptr);
  return id;
}

void StopTimer(int id) {
  ProgramState& p = Program();
  if (p.window) ::KillTimer(p.window, static_cast<UINT_PTR>(id));
  p.timers.erase(static_cast<UINT_PTR>(id));
}

void RunAfter(unsigned milliseconds, std::function<void()> run) {
  auto id = std::make_shared<int>(0);
  *id = StartTimer(milliseconds, [id, run = std::move(run)] {
    StopTimer(*id);
    run();
  });
}

void OnProgramMessage(std::uint32_t message, std::function<void()> onMessage) {
  ProgramWindow();
  Program().messages[message] = std::move(onMessage);
}

bool PostToRunningInstance(std::uint32_t message) {
  HWND other = ::FindWindowA(kProgramClass, nullptr);
  return other && ::PostMessageA(other, message, 0, 0);
}

void OnSessionEnd(std::function<void()> onEnd) {
  ProgramWindow();
  Program().onSessionEnd = std::move(onEnd);
}

namespace {
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Enter or Return on a push button that takes them: pressed once however
// long the key is held; with Shift, Ctrl or Alt the key is not ours.
bool PressedByEnter(const MSG& m) {
  if (m.message != WM_KEYDOWN || m.wParam != VK_RETURN) return false;
  const auto it = Children().find(m.hwnd);
  if (it == Children().end() || !it->second.enterPresses) return false;
  if (Held(VK_SHIFT) || Held(VK_CONTROL) || Held(VK_MENU)) return false;
  const bool repeat = (m.lParam & (1L << 30)) != 0;
  if (!repeat && ::IsWindowEnabled(m.hwnd)) ::SendMessageA(m.hwnd, BM_CLICK, 0, 0);
  return true;
}

void Dispatch(MSG& m) {
  HWND root = m.hwnd ? ::GetAncestor(m.hwnd, GA_ROOT) : nullptr;
  char cls[32] = {};
  if (root) ::GetClassNameA(root, cls, sizeof cls);
  if (root && std::string(cls) == kFormClass && PressedByEnter(m)) return;
  // Tab, arrows, Enter on a focused button and access keys in our windows.
  if (root && std::string(cls) == kFormClass && ::IsDialogMessageA(root, &m)) return;
  ::TranslateMessage(&m);
  ::DispatchMessageA(&m);
}
}  // namespace

int RunMessageLoop() {
  MSG m;
  while (!g_quit) {
    const BOOL got = ::GetMessageA(&m, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      g_quit = true;
      if (got == 0) g_quitStatus = static_cast<int>(m.wParam);
      break;
    }
    Dispatch(m);
  }
  return g_quitStatus;
}

void RunModalLoop(const std::function<bool()>& done) {
  MSG m;
  while (!g_quit && !done()) {
    const BOOL got = ::GetMessageA(&m, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      g_quit = true;
      if (got == 0) g_quitStatus = static_cast<int>(m.wParam);
      return;
    }
    Dispatch(m);
  }
}

void PumpPending() {
  // While a menu or a message box runs its own loop (the timers run inside
  // it), the keyboard and the mouse are that loop's: taken here, a key meant
  // for a menu item or for the box's buttons would reach a window that
  // ignores it and be lost. Only posted, sent and paint messages run then.
  const UINT only = g_menuLoops > 0 || MessageBoxOpen()
                        ? PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT
                        : 0;
  MSG m;
  while (!g_quit && ::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | only)) {
    if (m.message == WM_QUIT) {
      g_quit = true;
      g_quitStatus = static_cast<int>(m.wParam);
      return;
    }
    Dispatch(m);
  }
}

void PostQuit(int status) {
  g_quitStatus = status;
  ::PostQuitMessage(status);
}

bool QuitPosted() { return g_quit; }

std::uintptr_t LoadProgramIcon(int size) {
  return reinterpret_cast<std::uintptr_t>(::LoadImageA(
      ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON, size, size, 0));
}

}  // namespace native

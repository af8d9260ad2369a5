/*
 * Answers the view tests' questions about live windows through user32 and gdi32: handles come in
 * as integers, and strings, numbers and small structs go out. ShownControls walks a form's
 * children, and the measuring functions read style, text, font and box afresh at each call, so
 * they see the window as it is at that moment. AskedColours, SendDpiChanged and Press play the
 * system's part and give the form or control the messages it would receive. DarkScheme changes
 * colours that the whole session shares, and puts them back when it is destroyed.
 */
#include "WindowProbe.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "adapters/win32/native/NativeWindow.h"

namespace probe {
namespace {

HWND H(Handle h) { return reinterpret_cast<HWND>(h); }
// Button types are numbers within the masked bits, not separate flags, so callers compare the
// result for equality.
LONG ButtonType(HWND h) { return ::GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK; }
// A COLORREF keeps red in its lowest byte, so the channels swap ends: 0xC0E0FF becomes 0xFFE0C0.
// Ref goes the other way.
int Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }
COLORREF Ref(int rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Relative luminance as WCAG defines it, from 0 for black to 1 for white; each channel is made
// linear before weighting.
double Luminance(int rgb) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

// The order is shared with saved_ and with the dark colours in the constructor; all three must
// change together.
constexpr INT kElements[4] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};

}  // namespace

std::vector<Handle> ShownControls(Handle form) {
  std::vector<Handle> controls;
  // Goes through direct children only and tests each one's own style bit. IsWindowVisible would
  // also ask the parent, and so find nothing on a form not yet shown.
  for (HWND c = ::GetWindow(H(form), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (::GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE) controls.push_back(reinterpret_cast<Handle>(c));
  return controls;
}

std::string ClassOf(Handle control) {
  char cls[32] = {};
  ::GetClassNameA(H(control), cls, sizeof cls);
  return cls;
}

std::string TextOf(Handle control) {
  char text[512] = {};
  ::GetWindowTextA(H(control), text, sizeof text);
  return text;
}

// The first match in z-order wins, and hidden controls are not found. Returns 0 when no shown
// control has exactly this text.
Handle ControlWithText(Handle form, const std::string& text) {
  for (Handle c : ShownControls(form))
    if (TextOf(c) == text) return c;
  return 0;
}

bool IsGroupBox(Handle control) {
  return ClassOf(control) == "Button" && ButtonType(H(control)) == BS_GROUPBOX;
}

std::string WhatDoesNotFit(Handle control) {
  HWND h = H(control);
  const std::string text = TextOf(control);
  RECT box;
  ::GetClientRect(h, &box);
  HDC dc = ::GetDC(h);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0)));
  // The width given here is where DT_WORDBREAK wraps. DT_CALCRECT then sets the height, and widens
  // the rectangle only when a single word is wider than the box.
  RECT need{0, 0, box.right, 0};
  bool fits = true;
  if (ClassOf(control) == "Static") {
    // Labels wrap within their box.
    ::DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    fits = need.right <= box.right && need.bottom <= box.bottom;
  } else {
    ::DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
    // Width the text cannot use: the check mark and a gap for a check box, 4 pixels for other
    // buttons.
    const int mark = ButtonType(h) == BS_AUTOCHECKBOX ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4;
    fits = need.right + mark <= box.right && need.bottom <= box.bottom + 2;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(h, dc);
  if (fits) return {};
  return "\"" + text + "\" needs " + std::to_string(need.right) + " x " +
         std::to_string(need.bottom) + ", has " + std::to_string(box.right) + " x " +
         std::to_string(box.bottom);
}

Colours AskedColours(Handle form, Handle control) {
  const std::string cls = ClassOf(control);
  const bool edit = cls == "Edit" || cls == "ComboBox";
  const bool push = cls == "Button" && ButtonType(H(control)) == BS_PUSHBUTTON;
  // Windows asks the parent for colours with a different message for each kind of control, so the
  // form must get the one that fits.
  const UINT msg = edit ? WM_CTLCOLOREDIT : push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
  // The system's colours go in first, so a form that leaves the context alone is read back as
  // using them.
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::SetTextColor(dc, ::GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  ::SetBkColor(dc, ::GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(H(form), msg, reinterpret_cast<WPARAM>(dc),
                                                       static_cast<LPARAM>(control)));
  Colours c{Rgb(::GetTextColor(dc)), Rgb(::GetBkColor(dc))};
  LOGBRUSH lb{};
  // The returned brush paints the control's background, so its colour replaces the text background
  // colour where the two differ.
  if (brush && ::GetObjectA(brush, sizeof lb, &lb)) c.back = Rgb(lb.lbColor);
  // A push button's text lies on its face, in the system's colour.
  if (push) c.back = Rgb(::GetSysColor(COLOR_BTNFACE));
  ::DeleteDC(dc);
  return c;
}

double Contrast(int rgb1, int rgb2) {
  const double a = Luminance(rgb1), b = Luminance(rgb2);
  // Runs from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05); the order of
  // the arguments does not matter.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int SystemWindowText() { return Rgb(::GetSysColor(COLOR_WINDOWTEXT)); }
int SystemWindow() { return Rgb(::GetSysColor(COLOR_WINDOW)); }

DarkScheme::DarkScheme() {
  // The current colours must be read before SetSysColors replaces them, or the destructor would
  // restore the dark ones.
  for (int i = 0; i < 4; ++i) saved_[i] = ::GetSysColor(kElements[i]);
  const COLORREF dark[4] = {Ref(0x000000), Ref(0xFFFFFF), Ref(0x282828), Ref(0xE6E6E6)};
  ::SetSysColors(4, kElements, dark);
}

DarkScheme::~DarkScheme() {
  COLORREF saved[4];
  for (int i = 0; i < 4; ++i) saved[i] = static_cast<COLORREF>(saved_[i]);
  ::SetSysColors(4, kElements, saved);
}

Box BoxOf(Handle window) {
  HWND h = H(window);
  RECT rc;
  ::GetWindowRect(h, &rc);
  // GetWindowRect gives screen coordinates; a child's two corners are moved into its parent's
  // client area, so moving the form does not change them.
  if (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
  return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

int FontHeightOf(Handle control) {
  LOGFONTA lf{};
  auto font = reinterpret_cast<HFONT>(::SendMessageA(H(control), WM_GETFONT, 0, 0));
  if (!font || !::GetObjectA(font, sizeof lf, &lf)) return 0;
  // lfHeight is negative for a character height and positive for a cell height; the sign is
  // dropped, so -16 gives 16.
  return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

void SendDpiChanged(Handle form, int dpi, const Box& s) {
  RECT suggested{s.left, s.top, s.left + s.width, s.top + s.height};
  ::SendMessageA(H(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
}

void Press(Handle focus, Key key, bool repeat) {
  HWND h = H(focus);
  const WPARAM vk = key == Key::Return ? VK_RETURN : key == Key::Space ? VK_SPACE : VK_ESCAPE;
  ::SetFocus(h);
  // The key data as the keyboard gives it: repeat count 1, the scan code from bit 16, and bit 30
  // set when the key was already down. The release below also sets bit 31.
  const LPARAM lp = 1 | static_cast<LPARAM>(::MapVirtualKeyA(static_cast<UINT>(vk), 0)) << 16 |
                    (repeat ? 1L << 30 : 0);
  ::PostMessageA(h, WM_KEYDOWN, vk, lp);
  ::PostMessageA(h, WM_KEYUP, vk, lp | 1L << 30 | static_cast<LPARAM>(1UL << 31));
  native::PumpPending();
}

TitleBar TitleBarOf(Handle form) {
  HWND h = H(form);
  const LONG style = ::GetWindowLongA(h, GWL_STYLE);
  const LONG ex = ::GetWindowLongA(h, GWL_EXSTYLE);
  TitleBar bar;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain bit test would take a window
  // with only a border for one with a title bar.
  bar.caption = (style & WS_CAPTION) == WS_CAPTION;
  bar.close = bar.caption && (style & WS_SYSMENU);
  // The two boxes show together, one of them disabled, when either is asked.
  bar.minimize = bar.close && (style & WS_MINIMIZEBOX);
  bar.maximize = bar.close && (style & WS_MAXIMIZEBOX);
  bar.icon = bar.close && !(ex & WS_EX_DLGMODALFRAME) && !(ex & WS_EX_TOOLWINDOW);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = ::CreateFontIndirectA(&metrics.lfCaptionFont);
  HDC dc = ::GetDC(h);
  HGDIOBJ old = ::SelectObject(dc, font);
  char text[256] = {};
  ::GetWindowTextA(h, text, sizeof text);
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(h, dc);
  ::DeleteObject(font);
  bar.textWidth = size.cx;
  // The title bar spans the client area's width; the boxes take a button's
  // width each, the icon a small icon's, and the text keeps a few pixels
  // from each side.
  RECT client{};
  ::GetClientRect(h, &client);
  // Close alone counts 1; close with minimize counts 3, because the disabled maximize box takes
  // its width too.
  const int buttons = (bar.close ? 1 : 0) + (bar.minimize || bar.maximize ? 2 : 0);
  bar.room = client.right - buttons * ::GetSystemMetrics(SM_CXSIZE) -
             (bar.icon ? ::GetSystemMetrics(SM_CXSMICON) + 2 : 0) - 4;
  return bar;
}

}  // namespace probe

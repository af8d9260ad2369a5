#pragma once
// What the view tests look at through user32 and gdi32, behind a header with
// no Windows names (those clash with the program's own): a window's shown
// controls, their texts and whether they show whole, the colours a window
// gives its controls, a dark colour scheme, keys sent to a control.
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

using Handle = std::uintptr_t;

std::vector<Handle> ShownControls(Handle form);  // its own, not a frame's
std::string ClassOf(Handle control);
std::string TextOf(Handle control);
Handle ControlWithText(Handle form, const std::string& text);
bool IsGroupBox(Handle control);

// Empty when the control shows its whole text in its font within its box;
// otherwise what it needs and has.
std::string WhatDoesNotFit(Handle control);

struct Colours {
  int text = 0, back = 0;  // 0xRRGGBB
};
// The colours the window tells the control to paint its text with, asked
// with a device context that holds the system's text colours.
Colours AskedColours(Handle form, Handle control);
double Contrast(int rgb1, int rgb2);
int SystemWindowText();
int SystemWindow();

// A dark scheme of the system's colours for as long as it lives.
class DarkScheme {
 public:
  DarkScheme();
  ~DarkScheme();
  DarkScheme(const DarkScheme&) = delete;
  DarkScheme& operator=(const DarkScheme&) = delete;

 private:
  unsigned long saved_[4];
};

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};
// A control's box in its parent's client area, a window's frame on the
// screen, in the device's pixels.
Box BoxOf(Handle window);
// The height of the control's font in pixels (the character height).
int FontHeightOf(Handle control);
// What the system sends when the window's monitor has another DPI: the new
// DPI and the frame it suggests.
void SendDpiChanged(Handle form, int dpi, const Box& suggested);

// The title bar of a top-level window as Windows draws it: the boxes it
// shows, whether the window's icon shows (not with a dialog frame), and
// the width of its caption text in the system's caption font against the
// room the title bar leaves for it.
struct TitleBar {
  bool caption = false, close = false, minimize = false, maximize = false, icon = false;
  int textWidth = 0;
  int room = 0;
};
TitleBar TitleBarOf(Handle form);

enum class Key { Return, Space, Escape };
// A key pressed and released on the focused control, as the keyboard sends
// it (repeat: the key was already down); the messages are then dispatched.
void Press(Handle focus, Key key, bool repeat = false);

}  // namespace probe

#pragma once
// Surfaces drawn above every window, full-screen ones included, with the
// keyboard to themselves when asked: the compositor's layer shell (sway and
// other wlroots compositors, KWin). The program shows a picture on such a
// surface and gets the pointer and keys the user gives it. No Wayland or Qt
// names here: the module realises it, the Qt windows use it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the user does on an overlay surface, in the surface's coordinates.
class IOverlayInput {
 public:
  virtual ~IOverlayInput() = default;
  // The pointer entered the surface or moved on it.
  virtual void PointerMoved(double x, double y) = 0;
  virtual void PointerLeft() = 0;
  enum Button { Left = 1, Right = 2, Middle = 3 };
  virtual void PointerButton(int button, bool pressed) = 0;
  // The surface got or lost the keyboard.
  virtual void KeyboardFocus(bool in) = 0;
  // Modifier bits of a key.
  enum Modifier { Shift = 1, Control = 2, Alt = 4, Logo = 8 };
  // A key went down or up: its keysym, the text it types (UTF-8, maybe
  // empty) and the modifiers held.
  virtual void Key(uint32_t keysym, const std::string& text, bool pressed, unsigned modifiers) = 0;
  // The compositor took the surface away (its output went); placing it
  // again makes a new one.
  virtual void Closed() = 0;
  // The compositor has shown the first picture.
  virtual void Mapped() = 0;
};

// Where a surface goes: a rectangle on one output.
struct OverlayPlacement {
  std::string output;  // the output's name; empty: the one the compositor chooses
  int left = 0, top = 0, width = 0, height = 0;  // on that output
  bool takesKeyboard = false;  // the keyboard goes to the surface, and nowhere else
  bool operator==(const OverlayPlacement&) const = default;
};

struct OverlayOutput {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // in the desktop's coordinates
  int scale = 1;  // device pixels per coordinate unit
};

class IOverlaySurface {
 public:
  virtual ~IOverlaySurface() = default;
  virtual void Place(const OverlayPlacement& placement) = 0;
  // Shows a picture of 32-bit premultiplied ARGB pixels (native byte order)
  // of the placement's size times scale (its output's, for sharp pixels);
  // shown as soon as the compositor is ready.
  virtual void Draw(const uint32_t* pixels, int width, int height, int stride, int scale) = 0;
};

class IOverlayShell {
 public:
  virtual ~IOverlayShell() = default;
  // The connection's file descriptor: Dispatch() when it can be read.
  virtual int Fd() const = 0;
  // Handles what the compositor sent and sends what is queued; false once
  // the connection is lost.
  virtual bool Dispatch() = 0;
  virtual std::vector<OverlayOutput> Outputs() const = 0;
  // A surface on the overlay layer, shown at its first Draw.
  virtual std::unique_ptr<IOverlaySurface> CreateSurface(const OverlayPlacement& placement,
                                                         IOverlayInput& input) = 0;
};

#pragma once
// Window-manager hints Qt has no API for; realised per window system.
#include <functional>

class QWidget;

// Gives every window the program shows this window class (the class part of
// WM_CLASS; the instance part stays the toolkit's). Called before the first
// window is made; nothing where windows have no class.
void NativeUseWindowClass(const char* windowClass);
// Keeps the window out of the task bar and the pager.
void NativeSetSkipTaskbar(QWidget* window);
// Gives the window its task-bar (and pager) entry back.
void NativeSetInTaskbar(QWidget* window);
// What the window manager offers the user on a window: the functions, and
// the title-bar buttons that stand for them.
struct WindowFunctions {
  bool move = true;
  bool resize = false;
  bool minimize = false;
  bool maximize = false;
  bool close = true;
  // Minimized by the program or the desktop although without a button; a
  // window manager that takes buttons from the window type alone then
  // draws the button too.
  bool minimizable = false;
  bool menu = false;  // the window-menu button
};
// Asks the window manager for exactly these functions and buttons, through
// every hint window managers read for them.
void NativeSetFunctions(QWidget* window, const WindowFunctions& functions);
// Activates a shown window even where the window manager would hold the
// focus back for another program.
void NativeActivate(QWidget* window);
// Takes a minimize back that the window manager still holds after the
// toolkit restored the window: a compositing window manager (mutter, on
// GNOME's Xwayland) keeps a minimized window mapped and so never sees the
// toolkit's map request; it is asked to activate the window instead, which
// un-minimizes it. Nothing where the window is not minimized.
void NativeUnminimize(QWidget* window);
// When another program's full-screen window is active, makes the window
// transient for it, so that window managers which keep full-screen windows
// above all others show this one too. Returns whether it did.
bool NativeAboveFullScreen(QWidget* window);
// Writes the window's title properties again, so that the window manager reads them anew.
void NativeRewriteTitle(QWidget* window);
// Takes a shade of the window back at once.
void NativeRefuseShade(QWidget* window);
// Runs a change of the toolkit's flags of a shown window, which rewrites the
// toolkit's own hints, together with the writing of the window's hints again
// after it, as one step: the window manager never reads the hints in between.
void NativeAsOneStep(QWidget* window, const std::function<void()>& change);
// Whether the window manager stacks the window above every other window it
// manages. False where it keeps no stacking list.
bool NativeOnTopOfStacking(QWidget* window);
// Whether a Wayland compositor places the windows of the X server the
// toolkit uses (Xwayland under sway and other wlroots compositors): it puts
// them where it wants and takes no move of a shown window, without telling
// the toolkit.
bool NativeCompositorPlacesWindows();
// Makes the toolkit's idea of a shown window's place the window system's,
// so that what it places by the window (its menus) goes where the window is.
void NativeAdoptPosition(QWidget* window);

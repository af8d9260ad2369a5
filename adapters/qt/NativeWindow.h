#pragma once
// Window-manager hints Qt has no API for; realised per window system.
#include <QMargins>
#include <QPoint>
#include <functional>
#include <optional>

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
  // Minimized by the program although without a button: the minimize
  // function is offered only while the program minimizes the window
  // (NativeAllowMinimize), so that no window manager draws the button.
  bool minimizable = false;
  bool menu = false;  // the window-menu button
};
// Asks the window manager for exactly these functions and buttons, through
// every hint window managers read for them.
void NativeSetFunctions(QWidget* window, const WindowFunctions& functions);
// Offers the minimize function of a minimizable window for the program's own
// minimize that follows; the window's hints written again take it back.
void NativeAllowMinimize(QWidget* window, const WindowFunctions& functions);
// Asks the window manager again to minimize a window the program minimizes,
// unless it is minimized already: a manager that read the window's hints
// late refused the first request.
void NativeIconifyAgain(QWidget* window);
// While watch is true, calls minimize when something asks the window manager
// to minimize the window (a pager, a key binding): for a window whose hints
// offer no minimize, which some window managers then refuse.
void NativeWatchMinimizeRequests(QWidget* window, bool watch, std::function<void()> minimize = {});
// Whether the window manager reports the window as the active one; none
// where it reports no active window at all.
std::optional<bool> NativeIsActive(QWidget* window);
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
// above all others show this one too. Returns that window, or 0 when it did
// nothing.
unsigned long NativeAboveFullScreen(QWidget* window);
// Gives the full screen back to a window that NativeAboveFullScreen returned,
// when the window manager took it away for the window shown above it.
void NativeGiveBackFullScreen(unsigned long fullScreenWindow);
// The frame the window manager puts around the window, in device pixels; for
// a window not mapped yet the frame it is going to put, asked of the manager
// (no margins when it does not say).
QMargins NativeFrameExtents(QWidget* window);
// The top-left corner of the window's frame on the screen, in device pixels
// (none before the window manager has framed it).
std::optional<QPoint> NativeFrameCorner(QWidget* window);
// Asks the window manager to put the frame's top-left corner at corner, in
// device pixels: where a toolkit pixel is several device pixels, a frame of
// an odd number of them cannot be placed through the toolkit.
void NativeMoveFrame(QWidget* window, QPoint corner);
// Makes the window transient for owner: window managers keep it in front of
// its owner.
void NativeSetTransientFor(QWidget* window, QWidget* owner);
// Takes the window out of the program's window group: window managers that
// keep a group's dialogs and tool windows above its other windows (openbox)
// stack it by its own requests alone.
void NativeSetOwnGroup(QWidget* window);
// Whether the window manager tiles the windows it manages, so that a window
// meant to fill one monitor must bypass it.
bool NativeWindowManagerTiles();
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

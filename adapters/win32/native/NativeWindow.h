#pragma once
// user32 and gdi32 windows for the program's forms: top-level windows of the
// program's own class, child controls of the system classes (STATIC, BUTTON,
// EDIT, COMBOBOX) and coloured panels, fonts, colours, painting, menus,
// timers and the message loops. Handles are window handles as numbers;
// colours are 0xRRGGBB.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace native {

using Handle = std::uintptr_t;
inline constexpr int kNoColour = -1;
// The system's dots per inch; geometry passed to and read from this layer
// is in pixels at 96 dots per inch and scaled to it.
int SystemDpi();
// The system's colours (GetSysColor) as 0xRRGGBB.
int SystemWindowColour();
int SystemButtonFaceColour();
int SystemButtonTextColour();

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct FontDesign {
  std::string family;
  double points = 8.25;
  bool bold = false;
  bool underline = false;
};

// Drawing inside a window's paint handler.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Fill(const Rect& r, int colour) = 0;
  // One line of text in font and colour, on no background; its vertical
  // middle at y, and x its left end (align 0), its middle (1) or its right
  // end (2).
  virtual void Text(int x, int y, int align, const std::string& text, const FontDesign& font,
                    int colour) {
    (void)x, (void)y, (void)align, (void)text, (void)font, (void)colour;
  }
};

// What a top-level window reports. Every handler runs on the one thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The window became the active one of the program's windows.
  virtual void Activated() {}
  // A close asked for from outside (close box, Alt+F4, system menu, the end
  // of the session); true lets the window go.
  virtual bool CloseRequested(bool sessionEnding) { (void)sessionEnding; return true; }
  // Minimized (1), restored (0) or maximized (2) from outside, or resized.
  virtual void SizeChanged(int state) { (void)state; }
  // A button, check box, clickable label or menu item with this id.
  virtual void Command(int id) { (void)id; }
  virtual void Paint(Canvas& canvas) { (void)canvas; }
};

struct WindowDesign {
  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  bool sysMenu = true;     // system menu and close box
  bool minimizeBox = false;
  bool maximizeBox = false;
  bool sizable = false;
  bool dialogFrame = false;  // a dialog's border instead of the single one
  bool noTaskbar = false;    // owned by the program's hidden window
  bool noMove = false;       // the user cannot move it
  bool escapeCloses = false;  // Escape does what the close box does
  bool popup = false;        // no frame and no caption at all
  int background = kNoColour;  // the system's button face colour when none
  std::uintptr_t menu = 0;     // a menu bar from CreateMenuBar
};

Handle CreateTopWindow(const WindowDesign& design, WindowEvents* events);
// Destroys a window (and its children); its events object is no longer called.
void DestroyWindow(Handle window);
// Detaches the events object without destroying the window.
void ClearEvents(Handle window);

struct MenuItem {
  std::string text;  // with & before the access key; empty: a separator
  int id = 0;
  bool checked = false;
  std::vector<MenuItem> submenu;  // a submenu instead of a command
};
// A menu bar with one drop-down menu.
std::uintptr_t CreateMenuBar(const std::string& title, const std::vector<MenuItem>& items);
// Puts a new menu bar on a window in place of its old one.
void ReplaceMenuBar(Handle window, std::uintptr_t menu);

enum class ControlKind {
  Label,         // STATIC, left-aligned, wraps
  CentredLabel,  // STATIC, centred
  ClickLabel,    // STATIC that reports clicks as commands
  Button,        // push button
  CheckBox,      // automatic check box
  Edit,          // single-line EDIT
  MultiLineEdit, // EDIT with several lines and a vertical scroll bar
  ComboList,     // COMBOBOX drop-down list without typing
  GroupBox,      // BUTTON group box
  Panel,         // a borderless frame of one colour that may hold controls
};

// A child control at r in parent's client area. textColour and backColour
// kNoColour: the system's; a label without a background colour shows its
// parent's.
Handle CreateControl(Handle parent, ControlKind kind, int id, const std::string& text,
                     const Rect& r, const FontDesign* font, int textColour = kNoColour,
                     int backColour = kNoColour);

// Enter and Return press this push button when it has the focus, as Space
// does (without it, Enter on a focused button does nothing).
void PressOnEnter(Handle button);
// The control that takes the keyboard focus when the window becomes active
// and none of its controls has it.
void FocusFirst(Handle window, Handle control);

// The pointer over a control becomes the system's hand (for links).
void SetHandCursor(Handle control);

// Text, visibility, geometry (children: in the parent's client area;
// top-level windows: the outer frame on the screen).
std::string GetText(Handle window);
void SetText(Handle window, const std::string& text);
bool IsShown(Handle window);  // its own visible style
void Show(Handle window, bool visible);
Rect GetRect(Handle window);
void SetRect(Handle window, const Rect& r);
Rect GetClientRect(Handle window);
void Repaint(Handle window);
void Enable(Handle window, bool enabled);
bool IsEnabled(Handle window);
bool Exists(Handle window);

// Top-level windows.
void ShowTop(Handle window, int showCommand);  // SW_* values
bool IsMinimized(Handle window);
bool IsMaximized(Handle window);
// SetWindowPos with insertAfter -1 (topmost), -2 (not topmost), 0 (top) or
// 1 (bottom) and the SWP_* flags as given.
int SetWindowPos(Handle window, int insertAfter, int x, int y, int cx, int cy, unsigned flags);
bool IsTopmost(Handle window);
// Gives a window that has no task-bar button (noTaskbar) one, or takes it
// away again; a shown window keeps its place and state.
void SetTaskbarButton(Handle window, bool button);
void Activate(Handle window);
// Restores a minimized window, puts it at the top of the z-order (of the
// topmost windows when topmost, else of its own band) and makes it the
// foreground window. Called from a tray click, whose shell notification
// carries the right to take the foreground.
void BringToFront(Handle window, bool topmost);
// The monitors' rectangles on the virtual screen.
std::vector<Rect> Monitors();
// Whether a full-screen program runs: SHQueryUserNotificationState says busy,
// full-screen Direct3D or presentation mode, or the foreground window is
// another program's and covers its monitor.
bool ForegroundIsFullScreen();
// Every top-level window of the program but the hidden one.
std::vector<Handle> ProgramWindows();
Handle ActiveWindow();

// Check boxes, edits, combo boxes.
int GetCheck(Handle box);
void SetCheck(Handle box, int value);
void LimitText(Handle edit, int length);  // typing only; 0 lifts the limit
int ComboCount(Handle box);
std::string ComboItem(Handle box, int index);
std::intptr_t ComboItemData(Handle box, int index);
void ComboSetItemData(Handle box, int index, std::intptr_t data);
int ComboSelection(Handle box);
void ComboSelect(Handle box, int index);
int ComboInsert(Handle box, int index, const std::string& text);  // -1: at the end

// The own window of a windowed control (the tray control): it shows an icon
// at its top-left corner over the system window colour and reports mouse
// moves over it, and every WM_MOUSEMOVE it is sent, and its size changes.
class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  // keys: the MK_* flags of wParam; x, y: the signed words of lParam.
  virtual void MouseMove(unsigned keys, int x, int y) = 0;
  virtual void Resized() = 0;
};
Handle CreateControlWindow(Handle parent, const Rect& r, ControlEvents* events);
void SetControlIcon(Handle control, std::uintptr_t icon);

// The program's hidden window: owner of the windows without a task-bar
// button, target of timers and of the messages below.
Handle ProgramWindow();
// Periodic timers on the program window; the callback runs from the message loop.
int StartTimer(unsigned milliseconds, std::function<void()> onTimer);
void StopTimer(int id);
// Runs a function once from the message loop, after the given milliseconds.
void RunAfter(unsigned milliseconds, std::function<void()> run);
// A registered message that reaches the program window; onMessage runs for it.
void OnProgramMessage(std::uint32_t message, std::function<void()> onMessage);
// Posts a message to the program window of the instance already running
// (found by its class name); false when there is none.
bool PostToRunningInstance(std::uint32_t message);
// Runs when the desktop session ends (WM_ENDSESSION).
void OnSessionEnd(std::function<void()> onEnd);

// Message loops. RunMessageLoop returns the exit status PostQuit gave.
int RunMessageLoop();
// Dispatches messages until done() is true or the program is ending.
void RunModalLoop(const std::function<bool()>& done);
// Dispatches the messages already waiting.
void PumpPending();
void PostQuit(int status);
bool QuitPosted();

// The program icon from the executable's resources at size x size pixels;
// 0 when there is none.
std::uintptr_t LoadProgramIcon(int size);

}  // namespace native

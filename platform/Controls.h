#pragma once
// Windows and controls as the handlers see them. Geometry is in pixels; a
// control's position is relative to its container's client area, a window's
// to the screen. A window's size measures the whole window, frame included.
#include <string>

class IControl {
 public:
  virtual ~IControl() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
};

class ITextBox : public virtual IControl {
 public:
  // Caption() and SetCaption() are the box's text.
  virtual void SetMaxLength(int length) = 0;
};

class ICheckBox : public virtual IControl {
 public:
  virtual int Value() const = 0;  // 0 cleared, 1 checked
  virtual void SetValue(int value) = 0;
};

class IComboBox : public virtual IControl {
 public:
  virtual int ListCount() const = 0;
  virtual std::string List(int index) const = 0;
  virtual int ItemData(int index) const = 0;
  virtual int ListIndex() const = 0;  // -1 when nothing is selected
  virtual void SetListIndex(int index) = 0;
  // Inserts an item before index (at the end when index is -1 or past it);
  // the items after it move up one place.
  virtual void AddItem(const std::string& item, int index = -1) = 0;
  virtual void SetItemData(int index, int data) = 0;
  // Caption() is the selected item's text ("" when none).
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Why a window is asked to close (the close query's unload reason).
namespace UnloadReason {
enum : int {
  ByUser = 0,         // the user: close button, system menu, Alt+F4
  ByProgram = 1,      // the program itself
  SessionEnds = 2,    // the desktop session is ending
  ByTaskManager = 3,  // the task manager ends the program
};
}  // namespace UnloadReason

// The handlers a window forwards its events to.
class IFormEvents {
 public:
  virtual ~IFormEvents() = default;
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  // cancel comes in false; setting it true keeps the window.
  virtual void Form_QueryUnload(bool& cancel, int unloadReason) { (void)cancel; (void)unloadReason; }
  virtual void Form_Unload() {}
};

class IWindow : public virtual IControl {
 public:
  // Caption() is the title; Left/Top/Width/Height the outer frame on the screen.
  virtual WindowState State() const = 0;
  virtual void SetState(WindowState state) = 0;
  // Client-area size in pixels.
  virtual int ScaleWidth() const = 0;
  virtual int ScaleHeight() const = 0;
  // insertAfter HWND_TOPMOST or HWND_NOTOPMOST sets or ends the stays-on-top
  // state; with SWP_NOMOVE | SWP_NOSIZE nothing else changes.
  virtual int SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) = 0;
  // Shows the window modally: returns once it has closed, while the rest of
  // the program keeps receiving events.
  virtual void ShowModal() = 0;
  // Closes (unloads) the window: the close query runs with UnloadReason::ByProgram and may
  // keep it; otherwise the unload handler runs and the window goes away.
  virtual void Unload() = 0;
  virtual void SetEvents(IFormEvents* events) = 0;
};

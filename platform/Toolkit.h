#pragma once
// Toolkit services the core calls: timers, letting pending events run,
// message boxes, the screen, ending the program.
#include <functional>
#include <memory>
#include <string>

// A periodic timer. It fires while it is enabled and its interval is above 0;
// an interval of 0 stops it whatever its enabled state.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
};

// A screen in pixels: its origin on the virtual desktop and its size.
struct ScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class IToolkit {
 public:
  virtual ~IToolkit() = default;
  // A new timer with its design interval and enabled state; onTimer runs at
  // every timer event on the user-interface thread.
  virtual std::unique_ptr<ITimer> CreateTimer(int interval, bool enabled,
                                              std::function<void()> onTimer) = 0;
  // Lets pending window events run (other handlers may run inside).
  virtual void RunPendingEvents() = 0;
  // Shows a message box and returns the answer (box::Ok, box::Yes, ...).
  // An empty title shows the program's title.
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title = {}) = 0;
  // The screen a window of ours is placed on: the one holding the mouse cursor.
  virtual ScreenRect Screen() = 0;
  // Ends the program at once with the given exit status.
  virtual void EndProgram(int status) = 0;
};

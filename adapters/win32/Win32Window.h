#pragma once
// A top-level Win32 window seen as the core's IWindow: caption, outer
// geometry, the program's own window state, topmost through SetWindowPos,
// modal show with the other windows disabled and a local message loop, and
// the activate / resize / close-query / unload events forwarded to the
// handlers. Commands of its controls and menu go to the functions
// registered for their ids.
#include <functional>
#include <map>

#include "adapters/win32/native/NativeWindow.h"
#include "platform/Controls.h"

class Win32Window : public virtual IWindow, private native::WindowEvents {
 public:
  explicit Win32Window(const native::WindowDesign& design);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  native::Handle Handle() const { return handle_; }
  // A new control id (200 and up) whose clicks run onCommand.
  int AddCommand(std::function<void()> onCommand);
  // The command of a fixed id (100 to 199: menu items).
  void SetCommand(int id, std::function<void()> onCommand) { commands_[id] = std::move(onCommand); }
  // Draws on the client area below the controls (lines, bars).
  void SetPainter(std::function<void(native::Canvas&)> paint) { paint_ = std::move(paint); }

  // IControl / IWindow
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  WindowState State() const override { return state_; }
  void SetState(WindowState state) override;
  int ScaleWidth() const override;
  int ScaleHeight() const override;
  int SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) override;
  void ShowModal() override;
  void Unload() override;
  void SetEvents(IFormEvents* events) override { events_ = events; }

  bool IsUnloaded() const { return unloaded_; }
  bool IsTopmost() const;
  // A close asked for from outside the program, with its unload reason;
  // true when the window went away.
  bool RequestClose(int unloadReason) { return unloaded_ || AllowClose(unloadReason); }

  // Brings the window shown modally last to the front, restored: a tray
  // click reaches a dialog or break window hidden behind other windows or
  // minimized.
  static void BringModalToFront();

  // While the desktop session ends, every close request carries UnloadReason::SessionEnds.
  static void SetSessionEnding(bool ending);
  static bool SessionEnding();

 protected:
  // A close request from outside (user, window manager, session end).
  virtual bool AllowClose(int unloadReason);
  // The user or the window manager minimized the shown window.
  virtual void MinimizedOutside() {}

 private:
  // native::WindowEvents
  void Activated() override;
  bool CloseRequested(bool sessionEnding) override;
  void SizeChanged(int state) override;
  void Command(int id) override;
  void Paint(native::Canvas& canvas) override;

  bool RunQueryUnload(int unloadReason);
  void FinishUnload();
  void ApplyShowState(bool activate);
  void MoveFrame(int left, int top, int width, int height);

  native::Handle handle_ = 0;
  IFormEvents* events_ = nullptr;
  bool unloaded_ = false;
  bool quiet_ = false;  // a state change of our own, reported by us
  WindowState state_ = WindowState::Normal;
  std::map<int, std::function<void()>> commands_;
  int nextCommand_ = 200;
  std::function<void(native::Canvas&)> paint_;
};

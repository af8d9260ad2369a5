#pragma once
// Controls and windows that only remember what was set on them, and log calls.
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"

class FakeControl : public virtual IControl {
 public:
  FakeControl() = default;
  FakeControl(std::string caption, int left, int top, int width, int height, bool visible = true)
      : caption_(std::move(caption)), left_(left), top_(top), width_(width), height_(height),
        visible_(visible) {}
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& c) override { caption_ = c; captions.push_back(c); }
  bool Visible() const override { return visible_; }
  void SetVisible(bool v) override { visible_ = v; }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetLeft(int v) override { left_ = v; }
  void SetTop(int v) override { top_ = v; }
  void SetWidth(int v) override { width_ = v; widths.push_back(v); }
  void SetHeight(int v) override { height_ = v; }

  std::vector<std::string> captions;  // every caption set, in order
  std::vector<int> widths;            // every width set, in order

 protected:
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
};

// A window. Every call that changes its state is appended to log, so tests can
// check the order of operations ("visible 1", "topmost", "state 0", "unload", ...).
class FakeWindow : public FakeControl, public virtual IWindow {
 public:
  WindowState State() const override { return state_; }
  void SetState(WindowState s) override;
  int ScaleWidth() const override { return scaleWidth; }
  int ScaleHeight() const override { return scaleHeight; }
  int SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) override;
  void ShowModal() override;
  void Unload() override;
  void SetEvents(IFormEvents* events) override { events_ = events; }
  void SetVisible(bool v) override;
  // A close asked for from outside (user, window manager, session end).
  bool RequestClose(int unloadReason);

  // Runs while ShowModal "shows" the window, standing in for its event loop.
  std::function<void()> onShowModal;
  std::vector<std::string>* log = nullptr;  // shared log, or the window's own
  std::vector<std::string> ownLog;
  bool topmost = false;
  bool loaded = true;
  int unloadCount = 0;
  int scaleWidth = 0, scaleHeight = 0;
  IFormEvents* events() const { return events_; }
  void Log(const std::string& entry) { (log ? *log : ownLog).push_back(entry); }

 private:
  WindowState state_ = WindowState::Normal;
  IFormEvents* events_ = nullptr;
};

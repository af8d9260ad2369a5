#pragma once
// A scripted toolkit: timers fire only when a test says so, "let pending events
// run" calls a hook the test sets, message boxes are recorded and answered.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MsgBox.h"
#include "platform/Toolkit.h"

class FakeTimer : public ITimer {
 public:
  FakeTimer(int interval, bool enabled, std::function<void()> onTimer)
      : interval_(interval), enabled_(enabled), onTimer_(std::move(onTimer)) {}
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetInterval(int ms) override { interval_ = ms; }
  int Interval() const override { return interval_; }
  bool Running() const { return enabled_ && interval_ > 0; }
  // Delivers one timer event, as the toolkit would, only while running.
  bool Fire() {
    if (!Running()) return false;
    onTimer_();
    return true;
  }
  // Delivers an event regardless (a stale event already queued).
  void FireRegardless() { onTimer_(); }

 private:
  int interval_;
  bool enabled_;
  std::function<void()> onTimer_;
};

struct MsgBoxCall {
  std::string prompt;
  int style;
  std::string title;
};

class FakeToolkit : public IToolkit {
 public:
  std::unique_ptr<ITimer> CreateTimer(int interval, bool enabled,
                                      std::function<void()> onTimer) override;
  void RunPendingEvents() override;
  int MsgBox(const std::string& prompt, int style, const std::string& title = {}) override;
  ScreenRect Screen() override { return screen; }
  void EndProgram(int status) override { ended = true; endStatus = status; }

  // The timers created so far, in order (a destroyed timer's entry is null).
  std::vector<FakeTimer*> timers;
  int pendingEventsCount = 0;
  // Runs at every RunPendingEvents; gets the running count (1 for the first call).
  std::function<void(int)> onPendingEvents;
  std::vector<MsgBoxCall> boxes;
  std::deque<int> answers;  // answers for the next boxes; box::Ok when empty
  ScreenRect screen{0, 0, 1024, 768};
  bool ended = false;
  int endStatus = -1;

};

#include "adapters/win32/Win32Toolkit.h"

#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeWindow.h"

namespace {

// A SetTimer timer with the enabled/interval pair of the core's timers: it
// runs while enabled with an interval above 0.
class Win32Timer : public ITimer {
 public:
  Win32Timer(int interval, bool enabled, std::function<void()> onTimer)
      : interval_(interval), enabled_(enabled), onTimer_(std::move(onTimer)) {
    Apply();
  }
  ~Win32Timer() override { Stop(); }
  void SetEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }
  void SetInterval(int ms) override {
    if (ms == interval_) return;  // keep the running period's phase
    interval_ = ms;
    Stop();
    Apply();
  }
  int Interval() const override { return interval_; }

 private:
  void Apply() {
    if (enabled_ && interval_ > 0) {
      if (!id_)
        id_ = native::StartTimer(static_cast<unsigned>(interval_), [this] {
          if (enabled_ && interval_ > 0) onTimer_();
        });
    } else {
      Stop();
    }
  }
  void Stop() {
    if (id_) native::StopTimer(id_);
    id_ = 0;
  }
  int interval_;
  bool enabled_;
  std::function<void()> onTimer_;
  int id_ = 0;
};

}  // namespace

std::unique_ptr<ITimer> Win32Toolkit::CreateTimer(int interval, bool enabled,
                                                  std::function<void()> onTimer) {
  return std::make_unique<Win32Timer>(interval, enabled, std::move(onTimer));
}

void Win32Toolkit::RunPendingEvents() { native::PumpPending(); }

int Win32Toolkit::MsgBox(const std::string& prompt, int style, const std::string& title) {
  // The styles are MessageBoxA's own values (icons 16/32/48/64, 4 Yes/No,
  // 4096 system-modal), and so are its answers.
  // No owner: a box must not go away with the window that asked (a break
  // screen that closes itself), and it stays above every window.
  return native::ShowMessageBox(0, prompt, title.empty() ? kProgramTitle : title,
                            static_cast<unsigned>(style));
}

ScreenRect Win32Toolkit::Screen() {
  const native::ScreenArea s = native::ScreenAtCursor();
  return {s.left, s.top, s.width, s.height};
}

void Win32Toolkit::EndProgram(int status) { native::PostQuit(status); }

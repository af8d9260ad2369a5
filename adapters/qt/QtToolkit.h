#pragma once
// Toolkit services on Qt Widgets.
#include "platform/Toolkit.h"

class QtToolkit : public IToolkit {
 public:
  std::unique_ptr<ITimer> CreateTimer(int interval, bool enabled,
                                      std::function<void()> onTimer) override;
  void RunPendingEvents() override;
  int MsgBox(const std::string& prompt, int style, const std::string& title = {}) override;
  ScreenRect Screen() override;
  void EndProgram(int status) override;
};

// The title every box without one of its own bears.
inline constexpr const char* kProgramTitle = "RSITempolino";

#pragma once
// Toolkit services on Windows: SetTimer timers on the program's window, a
// PeekMessage loop for pending events, MessageBoxA, the monitor under the
// cursor, and the end of the program through the message loop.
#include <string>

#include "platform/Toolkit.h"

inline constexpr const char* kProgramTitle = "RSITempolino";

class Win32Toolkit : public IToolkit {
 public:
  std::unique_ptr<ITimer> CreateTimer(int interval, bool enabled,
                                      std::function<void()> onTimer) override;
  void RunPendingEvents() override;
  int MsgBox(const std::string& prompt, int style, const std::string& title = {}) override;
  ScreenRect Screen() override;
  void EndProgram(int status) override;
};

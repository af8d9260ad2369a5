#pragma once
// One running program per user session: a named mutex in the session's
// namespace; a later start posts a registered message to the first one's
// program window, which then shows its main window, and ends.
#include <functional>

class SingleInstance {
 public:
  // true when this process is the first; otherwise the first one has been
  // asked to show itself and this one should end.
  bool Acquire();
  // Runs in the first process when a later start asks to be shown.
  void OnShowRequest(std::function<void()> onShow);
};

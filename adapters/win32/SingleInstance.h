#pragma once
// One running program per user session: a named mutex in the session's
// namespace; a later start posts a registered message to the first one's
// program window, which then shows its main window, and ends. The
// installer and the uninstaller post another registered message to ask the
// running program to end (they wait until its mutex is gone).
#include <functional>

class SingleInstance {
 public:
  enum class Start {
    First,     // this process runs
    Shown,     // the running program was asked to show itself: end with 0
    NoAnswer,  // a program holds the mutex but its window was not found: end with 1
  };
  Start Acquire();
  // Runs in the first process when a later start asks to be shown.
  void OnShowRequest(std::function<void()> onShow);
  // Runs in the first process when the installer or uninstaller asks it to end.
  void OnCloseRequest(std::function<void()> onClose);
};

// The names the installer uses too (resources/windows/installer.nsi.in).
inline constexpr const char* kSingleInstanceMutex = "Local\\RSITempolino.Running";
inline constexpr const char* kShowMessageName = "RSITempolino.ShowMainWindow";
inline constexpr const char* kCloseMessageName = "RSITempolino.Close";

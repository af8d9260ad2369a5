#pragma once
// Without a tray host the program would run unseen. The main window is kept
// reachable while no host shows the icon: a hide leaves it minimized, with a
// task-bar entry; a window hidden in a tray that goes away is shown again;
// and when no host has appeared a few seconds after the start, the window is
// shown, normal, so that the program can be seen, set and closed. The same on
// every platform: each main window's view passes its shows and hides through
// here and gives the window the task-bar entry it is told.
#include <functional>

#include "platform/Controls.h"

// Time for a tray host that starts with the session to show itself.
inline constexpr int kTrayHostGraceMs = 3000;

// Runs a function once after the given milliseconds.
using SingleShot = std::function<void(int milliseconds, std::function<void()> run)>;

// What the rule asks of the main window's view beyond its IWindow.
class ITrayHostView {
 public:
  virtual ~ITrayHostView() = default;
  // Shows or hides the window at once, past the rule.
  virtual void ShowWindowNow(bool visible) = 0;
  // With an entry in the task bar (or the desktop's window list), or without.
  virtual void SetTaskbarEntry(bool entry) = 0;
  // The window has unloaded: the program is ending.
  virtual bool WindowUnloaded() const = 0;
};

class TrayHostRule {
 public:
  TrayHostRule(IWindow& window, ITrayHostView& view) : window_(window), view_(view) {}

  // How to learn whether a host shows the icon; until one is set, a host is
  // taken to be there.
  void SetHostQuery(std::function<bool()> present);
  // A host came or went.
  void HostChanged(bool present);
  // The window's SetVisible.
  void SetVisible(bool visible);
  // Whether the window has a task-bar entry now: while no host shows the icon.
  bool TaskbarEntry() const { return !HostPresent(); }
  // Shows the window kTrayHostGraceMs from now unless a host has appeared by
  // then (or the window is shown already, a break window is open, the
  // program is ending).
  void StartGrace(const SingleShot& singleShot);

 private:
  bool HostPresent() const { return !present_ || present_(); }

  IWindow& window_;
  ITrayHostView& view_;
  std::function<bool()> present_;
  bool keptOnScreen_ = false;  // a hide was turned into staying minimized
};

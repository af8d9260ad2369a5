#pragma once
// Without a tray host the program would run unseen. The main window is kept
// reachable while no host shows the icon, and when none has appeared a few
// seconds after the start it is shown, normal, so that the program can be
// seen, set and closed. The same on every platform: the view keeps itself
// reachable through the host query, the shell tells when a host comes or
// goes, and singleShot runs a function once after the given milliseconds.
#include <functional>
#include <utility>

#include "monitor/modGlobals.h"
#include "platform/Controls.h"

// Time for a tray host that starts with the session to show itself.
inline constexpr int kTrayHostGraceMs = 3000;

using SingleShot = std::function<void(int milliseconds, std::function<void()> run)>;

template <typename View, typename Shell>
void KeepReachableWithoutTrayHost(View& view, Shell& shell, const SingleShot& singleShot) {
  view.SetTrayHostQuery([&shell] { return shell.HostPresent(); });
  shell.onHostChanged = [&view](bool present) { view.TrayHostChanged(present); };
  singleShot(kTrayHostGraceMs, [&view, &shell] {
    if (shell.HostPresent() || view.IsUnloaded()) return;
    if (modGlobals.g_BreakScreenOpen || modGlobals.g_MicroBreakScreenOpen) return;
    if (view.Visible() && view.State() == WindowState::Normal) return;
    view.SetState(WindowState::Normal);
    view.SetVisible(true);
  });
}

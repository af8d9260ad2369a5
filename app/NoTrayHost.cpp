/*
 * Wires the main window to the tray host's presence, then checks once after the grace time whether
 * the window must be shown; both objects are captured by reference and must outlive these
 * callbacks.
 */
#include "app/NoTrayHost.h"

#include <QTimer>

#include "adapters/qt/QtMainView.h"
#include "adapters/qt/QtShellNotify.h"
#include "monitor/modGlobals.h"

namespace {
// Time for a tray host that starts with the session to show itself.
constexpr int kGraceMs = 3000;
}  // namespace

void KeepReachableWithoutTrayHost(QtMainView& view, QtShellNotify& shell) {
  view.SetTrayHostQuery([&shell] { return shell.HostPresent(); });
  shell.onHostChanged = [&view](bool present) { view.TrayHostChanged(present); };
  QTimer::singleShot(kGraceMs, view.Widget(), [&view, &shell] {
    if (shell.HostPresent() || view.IsUnloaded()) return;
    // While a break window is open the main window is left as it is.
    if (modGlobals.g_BreakScreenOpen || modGlobals.g_MicroBreakScreenOpen) return;
    if (view.Visible() && view.State() == WindowState::Normal) return;
    view.SetState(WindowState::Normal);
    view.SetVisible(true);
  });
}

#pragma once
// The main window's rule for a desktop without a tray host, wired to the
// platform's shell: the rule asks the shell whether a host shows the icon,
// the shell tells when a host comes or goes, and singleShot runs a function
// once after the given milliseconds.
#include "ui/main/TrayHostRule.h"

template <typename View, typename Shell>
void KeepReachableWithoutTrayHost(View& view, Shell& shell, const SingleShot& singleShot) {
  TrayHostRule& rule = view.TrayHost();
  rule.SetHostQuery([&shell] { return shell.HostPresent(); });
  shell.onHostChanged = [&rule](bool present) { rule.HostChanged(present); };
  rule.StartGrace(singleShot);
}

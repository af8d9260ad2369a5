#include "ui/main/TrayHostRule.h"

#include <utility>

#include "monitor/modGlobals.h"

void TrayHostRule::SetHostQuery(std::function<bool()> present) {
  present_ = std::move(present);
  if (window_.Visible()) view_.SetTaskbarEntry(TaskbarEntry());
}

void TrayHostRule::SetVisible(bool visible) {
  if (!visible && !HostPresent() && window_.Visible()) {
    // Nowhere to be found again if hidden: stay minimized instead.
    keptOnScreen_ = true;
    view_.SetTaskbarEntry(true);
    return;
  }
  keptOnScreen_ = false;
  if (visible) view_.SetTaskbarEntry(TaskbarEntry());
  view_.ShowWindowNow(visible);
}

void TrayHostRule::HostChanged(bool present) {
  if (view_.WindowUnloaded()) return;  // ending: the window stays as it is
  if (window_.Visible()) view_.SetTaskbarEntry(TaskbarEntry());
  // The tray went away with the window in it: the window comes back, as at
  // a start without a tray.
  if (!present && !window_.Visible() && window_.State() == WindowState::Minimized) {
    window_.SetState(WindowState::Normal);
    view_.SetTaskbarEntry(TaskbarEntry());
    view_.ShowWindowNow(true);
    return;
  }
  // A window kept on the screen for want of a tray goes there now.
  if (present && keptOnScreen_ && window_.State() == WindowState::Minimized) {
    keptOnScreen_ = false;
    view_.ShowWindowNow(false);
  }
}

void TrayHostRule::StartGrace(const SingleShot& singleShot) {
  singleShot(kTrayHostGraceMs, [this] {
    if (HostPresent() || view_.WindowUnloaded()) return;
    if (modGlobals.g_BreakScreenOpen || modGlobals.g_MicroBreakScreenOpen) return;
    if (window_.Visible() && window_.State() == WindowState::Normal) return;
    window_.SetState(WindowState::Normal);
    window_.SetVisible(true);
  });
}

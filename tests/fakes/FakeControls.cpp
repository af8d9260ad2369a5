/*
 * Changes the window's remembered state, logs the step and calls the form's handlers directly, so
 * they run before the call returns. Both ways of closing ask Form_QueryUnload first and stop if it
 * cancels; otherwise the window is already marked unloaded and hidden when Form_Unload runs.
 */
#include "FakeControls.h"

#include <functional>

#include "platform/User32.h"

void FakeWindow::SetState(WindowState s) {
  state_ = s;
  Log("state " + std::to_string(static_cast<int>(s)));
  if (events_) events_->Form_Resize();
}

void FakeWindow::SetVisible(bool v) {
  // Read before the base call overwrites it; showing a visible window again raises no resize.
  const bool wasVisible = visible_;
  FakeControl::SetVisible(v);
  Log(std::string("visible ") + (v ? "1" : "0"));
  // Showing a window raises its resize event, as the toolkit does.
  if (v && !wasVisible && events_) events_->Form_Resize();
}

bool FakeWindow::RequestClose(int unloadReason) {
  bool cancel = false;
  if (events_) events_->Form_QueryUnload(cancel, unloadReason);
  if (cancel) return false;
  Log("unload");
  ++unloadCount;
  loaded = false;
  visible_ = false;
  if (events_) events_->Form_Unload();
  return true;
}

int FakeWindow::SetWindowPos(int insertAfter, int, int, int, int, unsigned flags) {
  if (insertAfter == HWND_TOPMOST) topmost = true;
  if (insertAfter == HWND_NOTOPMOST) topmost = false;
  Log(std::string(insertAfter == HWND_TOPMOST ? "topmost" : "notopmost") + " flags " +
      std::to_string(flags));
  return 1;
}

void FakeWindow::ShowModal() {
  Log("showmodal");
  visible_ = true;
  // Activation comes before the test's script, so onShowModal finds the dialog already filled.
  if (events_) events_->Form_Activate();
  if (onShowModal) onShowModal();
}

void FakeWindow::Unload() {
  bool cancel = false;
  if (events_) events_->Form_QueryUnload(cancel, UnloadReason::ByProgram);
  if (cancel) return;
  Log("unload");
  ++unloadCount;
  loaded = false;
  visible_ = false;
  if (events_) events_->Form_Unload();
}

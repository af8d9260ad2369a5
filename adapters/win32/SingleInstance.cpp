/*
 * Decides by a named mutex whether this process is the first, and otherwise posts the show message
 * to the running one, which handles it through the callbacks registered here.
 */
#include "adapters/win32/SingleInstance.h"

#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeWindow.h"

SingleInstance::Start SingleInstance::Acquire() {
  if (native::ClaimNamedMutex(kSingleInstanceMutex)) return Start::First;
  // The first one may still be making its program window: try for a while.
  const std::uint32_t show = native::RegisterMessage(kShowMessageName);
  // 50 tries with 100 ms after each give the first process about five seconds before NoAnswer.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (native::PostToRunningInstance(show)) return Start::Shown;
    native::SleepMilliseconds(100);
  }
  return Start::NoAnswer;
}

void SingleInstance::OnShowRequest(std::function<void()> onShow) {
  native::OnProgramMessage(native::RegisterMessage(kShowMessageName), std::move(onShow));
}

void SingleInstance::OnCloseRequest(std::function<void()> onClose) {
  native::OnProgramMessage(native::RegisterMessage(kCloseMessageName), std::move(onClose));
}

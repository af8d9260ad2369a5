/*
 * A named mutex decides which process came first, and a registered message carries a later start's
 * request to it. Sender and receiver must register the same string to get the same message number.
 */
#include "adapters/win32/SingleInstance.h"

#include "adapters/win32/native/NativeSystem.h"
#include "adapters/win32/native/NativeWindow.h"

namespace {
constexpr const char* kMutexName = "Local\\RSITempolino.Running";
constexpr const char* kShowMessage = "RSITempolino.ShowMainWindow";
}  // namespace

bool SingleInstance::Acquire() {
  if (native::ClaimNamedMutex(kMutexName)) return true;
  native::PostToRunningInstance(native::RegisterMessage(kShowMessage));
  return false;
}

void SingleInstance::OnShowRequest(std::function<void()> onShow) {
  native::OnProgramMessage(native::RegisterMessage(kShowMessage), std::move(onShow));
}

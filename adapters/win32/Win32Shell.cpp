/*
 * Hands an open request to the Windows shell, on behalf of the caller's window.
 */
#include "adapters/win32/Win32Shell.h"

#include "adapters/win32/Win32Window.h"
#include "adapters/win32/native/NativeSystem.h"

intptr_t Win32Shell::ShellExecuteA(IWindow* hwnd, const char* lpOperation, const char* lpFile,
                                   const char* lpParameters, const char* lpDirectory,
                                   int nShowCmd) {
  auto* window = dynamic_cast<Win32Window*>(hwnd);
  // A null hwnd, or one that is no Win32Window, goes out as window 0.
  return native::OpenWithShell(window ? window->Handle() : 0, lpOperation, lpFile, lpParameters,
                              lpDirectory, nShowCmd);
}

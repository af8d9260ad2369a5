#pragma once
// The shell's open on Windows: ShellExecuteA.
#include "platform/ShellExecute.h"

class Win32Shell : public IShell {
 public:
  intptr_t ShellExecuteA(IWindow* hwnd, const char* lpOperation, const char* lpFile,
                         const char* lpParameters, const char* lpDirectory, int nShowCmd) override;
};

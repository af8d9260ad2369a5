#pragma once
// The shell's "open" on the desktop: the link goes to the user's preferred
// application through xdg-open, whose answer says whether it could be
// opened (QDesktopServices where there is no xdg-open).
#include "platform/ShellExecute.h"

class QtShellExecute : public IShell {
 public:
  intptr_t ShellExecuteA(IWindow* hwnd, const char* lpOperation, const char* lpFile,
                         const char* lpParameters, const char* lpDirectory,
                         int nShowCmd) override;
};

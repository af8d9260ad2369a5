#pragma once
// The shell's "open": hands a document or link to the program the system
// associates with it (a mail program for mailto links, the browser for web
// pages).
#include <cstdint>

class IWindow;

inline constexpr int SW_SHOWNORMAL = 1;

// Values above 32 mean the shell accepted the request.
inline constexpr intptr_t SE_ERR_NOASSOC = 31;

class IShell {
 public:
  virtual ~IShell() = default;
  // hwnd: the window that asks (may be null). lpOperation null runs the
  // default action; lpParameters null passes none. Texts are UTF-8. Returns
  // a value above 32 on success, an error code of 32 or below otherwise; it
  // fails by exception only when the shell itself cannot be reached.
  virtual intptr_t ShellExecuteA(IWindow* hwnd, const char* lpOperation, const char* lpFile,
                                 const char* lpParameters, const char* lpDirectory,
                                 int nShowCmd) = 0;
};

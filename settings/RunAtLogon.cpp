/*
 * Builds the command that starts this program at log-on, its form chosen by the folder separator
 * the runtime reports.
 */
#include "settings/RunAtLogon.h"

std::string WindowsRunCommand(const std::string& folder, const std::string& baseName) {
  // A drive root ("C:\") already ends in the separator.
  const bool hasSeparator = !folder.empty() && folder.back() == '\\';
  // "C:\" with "Tool" gives C:\Tool.exe, without a doubled separator.
  const std::string path = folder + (hasSeparator ? "" : "\\") + baseName + ".exe";
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

std::string RunAtLogonText(IRuntime& runtime) {
  if (runtime.PathSeparator() == "\\")
    return WindowsRunCommand(runtime.AppPath(), runtime.AppExeName());
  return runtime.ExePath();
}

#include "adapters/win32/WindowsRunCommand.h"

std::string WindowsRunCommand(const std::string& folder, const std::string& baseName) {
  // A drive root ("C:\") already ends in the separator.
  const bool hasSeparator = !folder.empty() && folder.back() == '\\';
  const std::string path = folder + (hasSeparator ? "" : "\\") + baseName + ".exe";
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

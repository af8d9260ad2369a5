#include "adapters/win32/WindowsRunCommand.h"

std::string WindowsRunCommand(const std::string& folder, const std::string& baseName) {
  // A drive root ("C:\") already ends in the separator.
  const bool hasSeparator = !folder.empty() && folder.back() == '\\';
  const std::string path = folder + (hasSeparator ? "" : "\\") + baseName + ".exe";
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

namespace {

std::string Unquoted(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool SameWindowsRunCommand(const std::string& value, const std::string& command) {
  return Lower(Unquoted(value)) == Lower(Unquoted(command));
}

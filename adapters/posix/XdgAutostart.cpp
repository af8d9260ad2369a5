#include "adapters/posix/XdgAutostart.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "adapters/posix/AtomicFile.h"
#include "text/Format.h"
#include "text/Translate.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2
                       : (c & 0xF8) == 0xF0 ? 3 : 9;
    // A two-byte lead below C2 would be an overlong form. The last test catches a sequence cut off
    // by the end: a lone E2 at i = 0 gives 0 + 2 >= 1. For ASCII the added 1 keeps it false.
    if (extra == 9 || (extra == 1 && c < 0xC2) || i + extra >= s.size() + (extra == 0))
      return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// The dot rule also shuts out "." and "..", and without "/" the name stays inside the folder.
bool IsFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         !HasControl(name);
}

// The name people see: this program's entry carries its full name.
std::string DisplayName(const std::string& name) {
  return name == "RSITempolino" ? "RSI Tempolino" : name;
}

// Desktop Entry string escapes: \s \n \t \r \\ (a leading blank as \s).
std::string EscapeValue(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') out += "\\\\";
    else if (s[i] == ' ' && i == 0) out += "\\s";
    else out += s[i];
  }
  return out;
}

std::string UnescapeValue(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    // An unknown escape gives the character after the backslash, which also covers the doubled
    // backslash.
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

// One Exec argument in double quotes: " ` $ \ behind a backslash, % doubled.
std::string QuoteExecArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// An Exec value that is one quoted argument gives that argument; any other
// gives the value itself, with %% read as %.
std::string ExecProgram(const std::string& exec) {
  if (exec.size() >= 2 && exec[0] == '"') {
    std::string arg;
    size_t i = 1;
    for (; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
      arg += exec[i];
    }
    // Holds only when the closing quote is the last character. With arguments after it, or no
    // closing quote, the whole value is read below, quotes included.
    if (i + 1 == exec.size()) return arg;
  }
  std::string out;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
    out += exec[i];
  }
  return out;
}

}  // namespace

// Exec is encoded twice, quoting first and escapes second: a "$" becomes \$ and then \\$ in the
// file.
std::string AutostartEntryText(const std::string& name, const std::string& path) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + EscapeValue(DisplayName(name)) + "\n"
         "TryExec=" + EscapeValue(path) + "\n"
         "Exec=" + EscapeValue(QuoteExecArgument(path)) + "\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartRefusal(const std::string& path) {
  // TRANSLATORS: this and the reasons below complete "the program's path
  // /some/path ...".
  if (path.empty() || path[0] != '/') return tx("is not an absolute path");
  if (!IsUtf8(path)) return tx("is not UTF-8 text");
  for (unsigned char c : path) {
    if (c == '\n' || c == '\r') return tx("holds a line break");
    if (c < 0x20 || c == 0x7F) return tx("holds a control character");
  }
  // Characters the Exec line can quote but that a launcher then refuses:
  // GLib looks for the program before it reads "%%" as "%", and systemd's
  // autostart units take no quote, backslash, "$" or "`" in a program name.
  for (const char c : std::string("%\\\"'$`"))
    if (path.find(c) != std::string::npos)
      return text::Format(tx("holds a \"%s\""), {std::string(1, c)});
  return "";
}

namespace {

// The keys of the [Desktop Entry] group with their raw values (the first of
// a repeated key counts); nullopt when the text has no such group.
std::optional<std::map<std::string, std::string>> MainGroup(const std::string& text) {
  std::optional<std::map<std::string, std::string>> keys;
  bool inMainGroup = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inMainGroup = line == "[Desktop Entry]";
      if (inMainGroup && !keys) keys.emplace();
      continue;
    }
    if (!inMainGroup) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    size_t v = eq + 1;
    while (v < line.size() && line[v] == ' ') ++v;
    keys->emplace(key, line.substr(v));
  }
  return keys;
}

bool IsTrue(const std::map<std::string, std::string>& keys, const std::string& key) {
  const auto it = keys.find(key);
  return it != keys.end() && (it->second == "true" || it->second == "1");
}

bool IsFalse(const std::map<std::string, std::string>& keys, const std::string& key) {
  const auto it = keys.find(key);
  return it != keys.end() && (it->second == "false" || it->second == "0");
}

}  // namespace

std::optional<std::string> AutostartEntryPath(const std::string& text) {
  const auto keys = MainGroup(text);
  if (!keys) return std::nullopt;
  const auto exec = keys->find("Exec");
  if (exec == keys->end()) return std::nullopt;
  return ExecProgram(UnescapeValue(exec->second));
}

bool AutostartEntryInForce(const std::string& text) {
  const auto keys = MainGroup(text);
  // Hidden=true is an entry the user deleted (the desktop's way of taking
  // back one of the system's); GNOME switches an entry off with its own key.
  return keys && keys->count("Exec") && !IsTrue(*keys, "Hidden") &&
         !IsFalse(*keys, "X-GNOME-Autostart-enabled");
}

std::string XdgAutostart::FileOf(const std::string& name) const {
  const std::string wanted = name + ".desktop";
  std::string match;
  if (DIR* dir = ::opendir(folder_.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string entry = e->d_name;
      // An exact name ends the search; a match in another case only stands until then, and the
      // first one found is kept.
      if (entry == wanted) {
        match = entry;
        break;
      }
      if (match.empty() && Lower(entry) == Lower(wanted)) match = entry;
    }
    ::closedir(dir);
  }
  return folder_ + "/" + (match.empty() ? wanted : match);
}

std::optional<std::string> XdgAutostart::Read(const std::string& name, int& errorCode) const {
  errorCode = 0;
  if (!IsFileName(name)) return std::nullopt;
  std::string text;
  if (const int err = ReadWholeFile(FileOf(name), text)) {
    if (err != ENOENT && err != ENOTDIR) errorCode = err;
    return std::nullopt;
  }
  // The desktop starts nothing for an entry that is hidden, switched off or
  // not an entry at all.
  if (!AutostartEntryInForce(text)) return std::nullopt;
  return AutostartEntryPath(text);
}

bool XdgAutostart::Exists(const std::string& name) const {
  struct stat st {};
  return IsFileName(name) && ::lstat(FileOf(name).c_str(), &st) == 0;
}

int XdgAutostart::Prepare(const std::string& name, const std::string& path,
                          PendingFile& entry) const {
  // Checked before MakeFolders, so a refused entry leaves no new folders behind.
  if (!IsFileName(name) || !AutostartRefusal(path).empty()) return EINVAL;
  if (const int err = MakeFolders(folder_)) return err;
  return entry.Prepare(FileOf(name), AutostartEntryText(name, path), 0644);
}

int XdgAutostart::Write(const std::string& name, const std::string& path) const {
  PendingFile entry;
  if (const int err = Prepare(name, path, entry)) return err;
  return entry.Commit();
}

// The leading :: on the call is needed, as this method's name hides the free function.
void XdgAutostart::RemoveStaleTemporaries() const {
  ::RemoveStaleTemporaries(folder_, ".desktop");
}

int XdgAutostart::Remove(const std::string& name) const {
  if (!IsFileName(name)) return ENOENT;
  // Without a match FileOf names a file that is not there, and unlink reports ENOENT.
  return ::unlink(FileOf(name).c_str()) == 0 ? 0 : errno;
}

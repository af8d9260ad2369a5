#include "adapters/posix/RegFile.h"

#include <cstdint>
#include <cstdio>

namespace {

const char* const kRootName = "HKEY_CURRENT_USER";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Valid UTF-8 with no control character (C0, DEL or C1).
bool IsPlainUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (IsControl(c)) return false;
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else return false;
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x80 && cp <= 0x9F) return false;  // C1 controls
    i += extra + 1;
  }
  return true;
}

// A REG_SZ whose data is plain text and exactly one NUL at its end.
bool HasStringForm(const RegValue& v) {
  if (v.type != REG_SZ || v.data.empty() || v.data.back() != '\0') return false;
  const std::string text = v.data.substr(0, v.data.size() - 1);
  return text.find('\0') == std::string::npos && IsPlainUtf8(text);
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string HexByte(unsigned char b) {
  char h[4];
  std::snprintf(h, sizeof h, "%02x", b);
  return h;
}

// prefix followed by the bytes as "xx,xx,...", continued on further lines
// (ending in "\") once a line would pass 76 characters.
std::string HexLines(std::string line, const std::string& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); ++i) {
    const std::string piece = HexByte(data[i]) + (i + 1 < data.size() ? "," : "");
    if (line.size() + piece.size() > 76 && line.size() > 2) {
      out += line + "\\\r\n";
      line = "  ";
    }
    line += piece;
  }
  return out + line;
}

std::string FormatValue(const RegValue& v) {
  const std::string name = v.name.empty() ? "@" : "\"" + Escape(v.name) + "\"";
  if (HasStringForm(v)) return name + "=\"" + Escape(v.data.substr(0, v.data.size() - 1)) + "\"";
  if (v.type == REG_DWORD && v.data.size() == 4) {
    const auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(v.data[i])); };
    char d[16];
    std::snprintf(d, sizeof d, "%08x", b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    return name + "=dword:" + d;
  }
  if (v.type == REG_BINARY) return HexLines(name + "=hex:", v.data);
  char t[32];
  std::snprintf(t, sizeof t, "=hex(%x):", static_cast<unsigned>(v.type));
  return HexLines(name + t, v.data);
}

// --- parsing ---

class LineParser {
 public:
  explicit LineParser(const std::string& s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  void SkipBlanks() {
    while (!AtEnd() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool Take(const std::string& word) {  // case-insensitive
    if (RegLower(s_.substr(i_, word.size())) != word) return false;
    i_ += word.size();
    return true;
  }
  // A quoted text with \\ and \" escapes; the opening quote is next.
  bool Quoted(std::string& out, std::string& why) {
    ++i_;
    for (; !AtEnd(); ++i_) {
      const char c = s_[i_];
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c == '\\') {
        if (i_ + 1 >= s_.size() || (s_[i_ + 1] != '\\' && s_[i_ + 1] != '"')) {
          why = "unknown escape in a quoted text";
          return false;
        }
        out += s_[++i_];
      } else {
        out += c;
      }
    }
    why = "unterminated quoted text";
    return false;
  }
  // One to maxDigits hex digits as a number (more digits are refused).
  bool HexNumber(size_t maxDigits, uint32_t& value) {
    size_t n = 0;
    value = 0;
    for (int d; !AtEnd() && (d = HexDigit(s_[i_])) >= 0; ++i_, ++n) {
      if (n == maxDigits) return false;
      value = value * 16 + static_cast<uint32_t>(d);
    }
    return n > 0;
  }
  // "xx,xx,..." to the end of the line (a trailing comma allowed).
  bool HexBytes(std::string& out) {
    SkipBlanks();
    while (!AtEnd()) {
      uint32_t b = 0;
      if (!HexNumber(2, b)) return false;
      out += static_cast<char>(b);
      SkipBlanks();
      if (AtEnd()) break;
      if (Peek() != ',') return false;
      ++i_;
      SkipBlanks();
    }
    return true;
  }

 private:
  const std::string& s_;
  size_t i_ = 0;
};

bool ParseValueLine(const std::string& line, RegKey& key, std::string& why) {
  LineParser p(line);
  std::string name;
  if (p.Peek() == '@') p.Take("@");
  else if (p.Peek() == '"') {
    if (!p.Quoted(name, why)) return false;
  } else {
    why = "neither a section nor a value";
    return false;
  }
  p.SkipBlanks();
  if (!p.Take("=")) {
    why = "\"=\" expected after the value name";
    return false;
  }
  p.SkipBlanks();
  RegValue v{name, REG_SZ, ""};
  if (p.Peek() == '"') {
    if (!p.Quoted(v.data, why)) return false;
    v.data += '\0';
  } else if (p.Take("dword:")) {
    uint32_t d = 0;
    if (!p.HexNumber(8, d)) {
      why = "bad dword";
      return false;
    }
    v.type = REG_DWORD;
    v.data = {char(d), char(d >> 8), char(d >> 16), char(d >> 24)};
  } else if (p.Take("hex:")) {
    v.type = REG_BINARY;
    if (!p.HexBytes(v.data)) {
      why = "bad hex bytes";
      return false;
    }
  } else if (p.Take("hex(")) {
    uint32_t type = 0;
    if (!p.HexNumber(8, type) || !p.Take("):")) {
      why = "bad hex(type)";
      return false;
    }
    v.type = type;
    if (!p.HexBytes(v.data)) {
      why = "bad hex bytes";
      return false;
    }
  } else {
    why = "unknown value form";  // deletions ("-") included: this store never writes one
    return false;
  }
  p.SkipBlanks();
  if (!p.AtEnd()) {
    why = "text after the value";
    return false;
  }
  key.Set(v.name, v.type, v.data);
  return true;
}

// "[HKEY_CURRENT_USER\path]" -> path; false for other roots or bad names.
bool ParseSection(const std::string& line, std::string& path, std::string& why) {
  const size_t close = line.rfind(']');
  if (close == std::string::npos || line.find_first_not_of(" \t", close + 1) != std::string::npos) {
    why = "bad section header";
    return false;
  }
  const std::string inner = line.substr(1, close - 1);
  const std::string root = RegLower(kRootName);
  if (RegLower(inner.substr(0, root.size())) != root ||
      (inner.size() > root.size() && inner[root.size()] != '\\')) {
    why = "a key outside HKEY_CURRENT_USER";
    return false;
  }
  path = inner.size() > root.size() ? inner.substr(root.size() + 1) : "";
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (!path.empty() && (path.front() == '\\' || path.find("\\\\") != std::string::npos)) {
    why = "empty key name";
    return false;
  }
  if (!RegNameIsStorable(path)) {
    why = "control character in a key name";
    return false;
  }
  return true;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

std::string RegLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool RegNameIsStorable(const std::string& name) {
  for (unsigned char c : name)
    if (IsControl(c)) return false;
  return true;
}

RegValue* RegKey::Find(const std::string& name) {
  const std::string lower = RegLower(name);
  for (auto& v : values)
    if (RegLower(v.name) == lower) return &v;
  return nullptr;
}

void RegKey::Set(const std::string& name, DWORD type, const std::string& data) {
  if (RegValue* v = Find(name)) {
    v->type = type;
    v->data = data;
  } else {
    values.push_back({name, type, data});
  }
}

bool RegKey::Remove(const std::string& name) {
  const std::string lower = RegLower(name);
  for (auto it = values.begin(); it != values.end(); ++it)
    if (RegLower(it->name) == lower) {
      values.erase(it);
      return true;
    }
  return false;
}

RegHive::RegHive() { keys_[""].path = ""; }

RegKey* RegHive::Find(const std::string& lowerPath) {
  const auto it = keys_.find(lowerPath);
  return it == keys_.end() ? nullptr : &it->second;
}

RegKey& RegHive::Ensure(const std::string& path) {
  // Parents first, each keeping the case it already has.
  for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1)) {
    const std::string parent = path.substr(0, pos);
    auto& k = keys_[RegLower(parent)];
    if (k.path.empty()) k.path = parent;
  }
  auto& key = keys_[RegLower(path)];
  if (key.path.empty()) key.path = path;
  return key;
}

std::string FormatRegFile(const RegHive& hive) {
  std::string out = "REGEDIT4\r\n";
  for (const auto& [lower, key] : hive.Keys()) {
    if (lower.empty() && key.values.empty()) continue;
    out += "\r\n[" + std::string(kRootName) + (key.path.empty() ? "" : "\\" + key.path) + "]\r\n";
    for (const auto& v : key.values) out += FormatValue(v) + "\r\n";
  }
  return out + "\r\n";
}

bool ParseRegFile(const std::string& text, RegHive& hive, std::string& why) {
  std::vector<std::string> lines;
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(TrimRight(text.substr(start, end - start)));
    start = end + 1;
  }
  if (lines.empty() || lines[0] != "REGEDIT4") {
    why = "line 1: not a REGEDIT4 file";
    return false;
  }
  RegKey* key = nullptr;
  for (size_t n = 1; n < lines.size(); ++n) {
    const size_t lineNumber = n + 1;
    std::string line = lines[n];
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';') continue;
    line = line.substr(first);
    // A hex list goes on on the next line after a trailing "\".
    while (!line.empty() && line.back() == '\\' && line[0] != '[' && n + 1 < lines.size()) {
      line.pop_back();
      const std::string& next = lines[++n];
      const size_t f = next.find_first_not_of(" \t");
      if (f != std::string::npos) line += next.substr(f);
    }
    std::string problem;
    if (line[0] == '[') {
      std::string path;
      if (!ParseSection(line, path, problem)) {
        why = "line " + std::to_string(lineNumber) + ": " + problem;
        return false;
      }
      key = &hive.Ensure(path);
    } else if (!key) {
      why = "line " + std::to_string(lineNumber) + ": a value before any section";
      return false;
    } else if (!ParseValueLine(line, *key, problem)) {
      why = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
  }
  return true;
}

#include "adapters/posix/RegFile.h"
#include "text/Format.h"
#include "text/Translate.h"

#include <algorithm>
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
bool IsPlainUtf8(std::string_view s) {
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
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text is refused.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      // Each following byte adds 6 bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
      cp = cp << 6 | (cc & 0x3F);
    }
    // The smallest code point allowed for each count of extra bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as an overlong form; surrogates are refused too.
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x80 && cp <= 0x9F) return false;  // C1 controls
    i += extra + 1;
  }
  return true;
}

// A REG_SZ whose data is plain text and exactly one NUL at its end.
bool HasStringForm(const RegValue& v) {
  // A string failing this test, say without its NUL or with two, is written as hex with its type,
  // because the quoted form cannot express the difference.
  if (v.type != REG_SZ || v.data.empty() || v.data.back() != '\0') return false;
  const std::string_view text(v.data.data(), v.data.size() - 1);
  return text.find('\0') == std::string_view::npos && IsPlainUtf8(text);
}

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    // These two characters are also the ones Quoted accepts after a backslash; the sets must stay
    // equal.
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
    // After a prefix of 8 characters, 22 pieces of 3 make 74; a 23rd would make 77, so a new line
    // starts. The second test keeps a line holding just its indent from being broken again.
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
  if (HasStringForm(v))
    return name + "=\"" + Escape(std::string_view(v.data).substr(0, v.data.size() - 1)) + "\"";
  if (v.type == REG_DWORD && v.data.size() == 4) {
    // The cast to unsigned char stops bytes from 0x80 up from spreading their sign. The lowest
    // byte comes first: 2A 01 00 00 is written as 0000012a.
    const auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(v.data[i])); };
    char d[16];
    std::snprintf(d, sizeof d, "%08x", b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    return name + "=dword:" + d;
  }
  if (v.type == REG_BINARY) return HexLines(name + "=hex:", v.data);
  char t[32];
  // Also reached by a REG_DWORD whose data is not 4 bytes long, which the dword form could not
  // hold.
  std::snprintf(t, sizeof t, "=hex(%x):", static_cast<unsigned>(v.type));
  return HexLines(name + t, v.data);
}

// --- parsing ---

class LineParser {
 public:
  explicit LineParser(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  void SkipBlanks() {
    while (!AtEnd() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool Take(std::string_view word) {  // case-insensitive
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
          why = tx("unknown escape in a quoted text");
          return false;
        }
        out += s_[++i_];
      } else {
        out += c;
      }
    }
    why = tx("unterminated quoted text");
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
  std::string_view s_;
  size_t i_ = 0;
};

bool ParseValueLine(std::string_view line, RegKey& key, std::string& why) {
  LineParser p(line);
  std::string name;
  if (p.Peek() == '@') p.Take("@");
  else if (p.Peek() == '"') {
    if (!p.Quoted(name, why)) return false;
  } else {
    why = tx("neither a section nor a value");
    return false;
  }
  p.SkipBlanks();
  if (!p.Take("=")) {
    why = tx("\"=\" expected after the value name");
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
      why = tx("bad dword");
      return false;
    }
    v.type = REG_DWORD;
    v.data = {char(d), char(d >> 8), char(d >> 16), char(d >> 24)};
  } else if (p.Take("hex:")) {
    v.type = REG_BINARY;
    if (!p.HexBytes(v.data)) {
      why = tx("bad hex bytes");
      return false;
    }
  } else if (p.Take("hex(")) {
    uint32_t type = 0;
    if (!p.HexNumber(8, type) || !p.Take("):")) {
      why = tx("bad hex(type)");
      return false;
    }
    v.type = type;
    if (!p.HexBytes(v.data)) {
      why = tx("bad hex bytes");
      return false;
    }
  } else {
    why = tx("unknown value form");  // deletions ("-") included: this store never writes one
    return false;
  }
  p.SkipBlanks();
  if (!p.AtEnd()) {
    why = tx("text after the value");
    return false;
  }
  key.Set(v.name, v.type, v.data);
  return true;
}

// "[HKEY_CURRENT_USER\path]" -> path; false for other roots or bad names.
bool ParseSection(std::string_view line, std::string& path, std::string& why) {
  const size_t close = line.rfind(']');
  if (close == std::string_view::npos ||
      line.find_first_not_of(" \t", close + 1) != std::string_view::npos) {
    why = tx("bad section header");
    return false;
  }
  const std::string_view inner = line.substr(1, close - 1);
  const std::string root = RegLower(kRootName);
  if (RegLower(inner.substr(0, root.size())) != root ||
      (inner.size() > root.size() && inner[root.size()] != '\\')) {
    why = tx("a key outside HKEY_CURRENT_USER");
    return false;
  }
  std::string_view rest = inner.substr(root.size());
  while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  path.assign(rest);
  switch (NormaliseKeyPath(path)) {
    case ERROR_SUCCESS: return true;
    case ERROR_INVALID_PARAMETER:
      why = RegNameIsStorable(path)
                ? text::Format(ntx("a key deeper than %d level", "a key deeper than %d levels",
                                   static_cast<unsigned long>(kRegMaxDepth)),
                               {std::to_string(kRegMaxDepth)})
                : tx("control character in a key name");
      return false;
    default:
      why = tx("bad key name");
      return false;
  }
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The lines of a text, each without its line end and trailing blanks.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // The position may equal the size once: "a\n" yields "a" and then an empty line, after which
    // pos_ lies beyond the end.
    if (pos_ > text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = TrimRight(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    ++number_;
    return true;
  }
  size_t Number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

void PathsOf(const RegKey& key, std::string& path, std::string& out) {
  // A key with children and no values gets no section of its own, since Ensure recreates it from
  // its children's paths. An empty key without children is written, or it would be lost.
  if (key.Depth() > 0 && (!key.Values().empty() || key.Children().empty())) {
    out += "\r\n[" + std::string(kRootName) + "\\" + path + "]\r\n";
    for (const auto& v : key.Values()) out += FormatValue(v) + "\r\n";
  } else if (key.Depth() == 0 && !key.Values().empty()) {
    out += "\r\n[" + std::string(kRootName) + "]\r\n";
    for (const auto& v : key.Values()) out += FormatValue(v) + "\r\n";
  }
  for (const auto& [lower, child] : key.Children()) {
    // One path buffer serves the whole walk; cutting it back to mark removes the child's name
    // before its sibling is added.
    const size_t mark = path.size();
    if (!path.empty()) path += '\\';
    path += child->Name();
    PathsOf(*child, path, out);
    path.resize(mark);
  }
}

}  // namespace

std::string RegLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool RegNameIsStorable(std::string_view name) {
  // A control character such as a line break in a name would split its line in the file.
  for (unsigned char c : name)
    if (IsControl(c)) return false;
  return true;
}

LONG NormaliseKeyPath(std::string& path, size_t maxDepth) {
  if (!path.empty() && path.front() == '\\') return ERROR_BAD_PATHNAME;
  if (!RegNameIsStorable(path)) return ERROR_INVALID_PARAMETER;
  std::string out;
  out.reserve(path.size());
  size_t depth = 0;
  for (size_t i = 0; i < path.size();) {
    const size_t end = std::min(path.find('\\', i), path.size());
    if (end > i) {
      if (++depth > maxDepth) return ERROR_INVALID_PARAMETER;
      if (!out.empty()) out += '\\';
      out.append(path, i, end - i);
    }
    i = end + 1;
  }
  path = std::move(out);
  return ERROR_SUCCESS;
}

std::string RegKey::Path() const {
  std::vector<const RegKey*> chain;
  // Climbs from this key and stops before the root, whose depth is 0; the chain is then read
  // backwards.
  for (const RegKey* k = this; k && k->depth_ > 0; k = k->parent_) chain.push_back(k);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '\\';
    path += (*it)->name_;
  }
  return path;
}

RegValue* RegKey::Find(const std::string& name) {
  const auto it = index_.find(RegLower(name));
  // The pointer is good just until a value is added to or removed from this key.
  return it == index_.end() ? nullptr : &values_[it->second];
}

void RegKey::Set(const std::string& name, DWORD type, const std::string& data) {
  if (RegValue* v = Find(name)) {
    v->type = type;
    v->data = data;
    return;
  }
  // The index entry must come before push_back, while the size is still the new value's position.
  index_.emplace(RegLower(name), values_.size());
  values_.push_back({name, type, data});
}

bool RegKey::Remove(const std::string& name) {
  const auto it = index_.find(RegLower(name));
  if (it == index_.end()) return false;
  const size_t position = it->second;
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
  index_.erase(it);
  // Later values have moved down by one: after removing position 1, the value indexed at 2 must be
  // found at 1.
  for (auto& [lower, i] : index_)
    if (i > position) --i;
  return true;
}

RegKey* RegKey::Child(std::string_view name) const {
  const auto it = children_.find(RegLower(name));
  return it == children_.end() ? nullptr : it->second.get();
}

RegKey& RegKey::EnsureChild(std::string_view name) {
  auto& slot = children_[RegLower(name)];
  // The name is stored when the child is made, so a later call with other capitals returns the
  // same key with its first spelling.
  if (!slot) slot = std::make_unique<RegKey>(std::string(name), this);
  return *slot;
}

RegKey* RegHive::Find(std::string_view path) const {
  RegKey* key = root_.get();
  for (size_t i = 0; key && i < path.size();) {
    const size_t end = std::min(path.find('\\', i), path.size());
    // A missing part makes key null, which ends the loop and is returned. An empty path returns
    // the root.
    key = key->Child(path.substr(i, end - i));
    i = end + 1;
  }
  return key;
}

RegKey& RegHive::Ensure(std::string_view path) {
  RegKey* key = root_.get();
  for (size_t i = 0; i < path.size();) {
    const size_t end = std::min(path.find('\\', i), path.size());
    // Missing parents are made on the way, which lets a section name a deep key directly.
    key = &key->EnsureChild(path.substr(i, end - i));
    i = end + 1;
  }
  return *key;
}

std::string FormatRegFile(const RegHive& hive) {
  std::string out = "REGEDIT4\r\n";
  std::string path;
  PathsOf(hive.Root(), path, out);
  return out + "\r\n";
}

bool ParseRegFile(std::string_view text, RegHive& hive, std::string& why) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Lines lines(text);
  std::string_view first;
  if (!lines.Next(first) || first != "REGEDIT4") {
    why = text::Format(tx("line %d: %s"), {"1", tx("not a REGEDIT4 file")});
    return false;
  }
  RegKey* key = nullptr;
  std::string joined;
  for (std::string_view line; lines.Next(line);) {
    const size_t lineNumber = lines.Number();
    line = TrimLeft(line);
    if (line.empty() || line[0] == ';') continue;
    // A hex list goes on on the next line after a trailing "\".
    if (line.back() == '\\' && line[0] != '[') {
      joined.assign(line);
      std::string_view next;
      while (!joined.empty() && joined.back() == '\\' && lines.Next(next)) {
        joined.pop_back();
        joined += TrimLeft(next);
      }
      line = joined;
    }
    std::string problem;
    if (line[0] == '[') {
      std::string path;
      if (!ParseSection(line, path, problem)) {
        why = text::Format(tx("line %d: %s"), {std::to_string(lineNumber), problem});
        return false;
      }
      key = &hive.Ensure(path);
    } else if (!key) {
      why = text::Format(tx("line %d: %s"), {std::to_string(lineNumber), tx("a value before any section")});
      return false;
    } else if (!ParseValueLine(line, *key, problem)) {
      why = text::Format(tx("line %d: %s"), {std::to_string(lineNumber), problem});
      return false;
    }
  }
  return true;
}

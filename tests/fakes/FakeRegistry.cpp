/*
 * Simulates the registry below HKEY_CURRENT_USER in memory. keys_ maps lower-case paths to their
 * values, and handles_ maps each open handle to a path rather than to the key itself, so a key can
 * vanish under an open handle. The functions that work on keys first turn handle and subkey into a
 * path with Resolve, then act on keys_. Each Reg function ends by adding one line to calls with
 * its arguments and result, on failure too, so tests can check the exact sequence.
 */
#include "FakeRegistry.h"

#include <cstdio>
#include <cstring>

namespace {
// Changes ASCII letters only, whatever the locale. Paths and value names are compared in this
// form, which makes them case-insensitive.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Hex(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// "a\b\" -> "a\b"; empty components (leading or doubled "\") are refused.
std::optional<std::string> Normalise(const std::string& path) {
  std::string p = path;
  if (!p.empty() && p.back() == '\\') p.pop_back();
  // An empty path is valid and means the base key itself; a lone "\" is refused.
  if (p.empty()) return path.empty() ? std::optional<std::string>("") : std::nullopt;
  if (p.front() == '\\' || p.find("\\\\") != std::string::npos) return std::nullopt;
  return Lower(p);
}

std::string Join(const std::string& base, const std::string& sub) {
  // Avoids a stray separator: "" and "software" give "software", not "\software".
  if (base.empty()) return sub;
  if (sub.empty()) return base;
  return base + "\\" + sub;
}
}  // namespace

std::string Printable(const std::string& bytes) {
  std::string out;
  // Unsigned, so that a byte such as 0xE9 prints as \xE9 and is not sign-extended.
  for (unsigned char c : bytes) {
    // Backslashes are doubled, so a stored backslash cannot be mistaken for the start of an
    // escape.
    if (c == 0) out += "\\0";
    else if (c == '\\') out += "\\\\";
    else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
    else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    }
  }
  return out;
}

FakeRegistry::FakeRegistry() {
  // The empty path is the root, to which HKEY_CURRENT_USER resolves.
  keys_[""];
  AddKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
}

// Open handles stay known, so using one for a removed key's values gives ERROR_KEY_DELETED. The
// Run key from the constructor is not put back.
void FakeRegistry::RemoveAllKeys() {
  keys_.clear();
  keys_[""];
}

void FakeRegistry::AddKey(const std::string& path) {
  // The path must be one that Normalise accepts, since the result is used unchecked.
  const std::string p = *Normalise(path);
  // Creates the parents too: "a\b\c" adds "a", then "a\b", then the key itself. Keys that exist
  // keep their values.
  for (size_t pos = p.find('\\'); pos != std::string::npos; pos = p.find('\\', pos + 1))
    keys_[p.substr(0, pos)];
  keys_[p];
}

void FakeRegistry::SetValue(const std::string& path, const std::string& name, DWORD type,
                            const std::string& data) {
  AddKey(path);
  Key& key = keys_[*Normalise(path)];
  // An existing value keeps its place and the spelling of its name; only type and data change.
  if (FakeRegValue* v = Find(key, name)) {
    v->type = type;
    v->data = data;
  } else {
    key.values.push_back({name, type, data});
  }
}

bool FakeRegistry::HasKey(const std::string& path) const {
  const auto p = Normalise(path);
  return p && keys_.count(*p);
}

std::optional<FakeRegValue> FakeRegistry::Value(const std::string& path,
                                                const std::string& name) const {
  const auto p = Normalise(path);
  if (!p || !keys_.count(*p)) return std::nullopt;
  for (const auto& v : keys_.at(*p).values)
    if (Lower(v.name) == Lower(name)) return v;
  return std::nullopt;
}

// Applies to each later RegOpenKeyExA of this path, whether or not the key exists. RegCreateKeyExA
// does not consult it.
void FakeRegistry::FailOpen(const std::string& path, LONG code) {
  openFailures_[*Normalise(path)] = code;
}

// The pointer leads into the key's vector, so it is good only until values are added or removed.
FakeRegValue* FakeRegistry::Find(Key& key, const std::string& name) {
  for (auto& v : key.values)
    if (Lower(v.name) == Lower(name)) return &v;
  return nullptr;
}

std::string FakeRegistry::HandleName(HKEY key) const {
  if (key == HKEY_CURRENT_USER) return "HKCU";
  return "#" + std::to_string(key);
}

// Gives the full path, or nothing with error set. On success error is left alone, so callers start
// it at ERROR_SUCCESS. Whether the key exists is for the caller to check.
std::optional<std::string> FakeRegistry::Resolve(HKEY key, const std::string& subKey,
                                                 LONG& error) const {
  std::string base;
  if (key != HKEY_CURRENT_USER) {
    const auto h = handles_.find(key);
    if (h == handles_.end()) {
      error = ERROR_INVALID_HANDLE;
      return std::nullopt;
    }
    base = h->second;
  }
  const auto sub = Normalise(subKey);
  if (!sub) {
    error = ERROR_BAD_PATHNAME;
    return std::nullopt;
  }
  return Join(base, *sub);
}

LONG FakeRegistry::RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD options,
                                 REGSAM access, HKEY* result) {
  LONG rc = ERROR_SUCCESS;
  const auto path = Resolve(key, subKey, rc);
  std::string handle;
  if (path) {
    // Tested before existence, so a planned failure hides a missing key.
    if (openFailures_.count(*path)) rc = openFailures_[*path];
    else if (!keys_.count(*path)) rc = ERROR_FILE_NOT_FOUND;
    else {
      *result = next_++;
      handles_[*result] = *path;
      handle = " " + HandleName(*result);
    }
  }
  calls.push_back("RegOpenKeyExA(" + HandleName(key) + ", " + Quoted(subKey) + ", " +
                  std::to_string(options) + ", " + Hex(access) + ") = " + std::to_string(rc) +
                  handle);
  return rc;
}

LONG FakeRegistry::RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD options,
                                   REGSAM access, HKEY* result, DWORD* disposition) {
  LONG rc = ERROR_SUCCESS;
  const auto path = Resolve(key, subKey, rc);
  std::string handle;
  if (path) {
    // Must be read before AddKey, after which the key is always there.
    const bool existed = keys_.count(*path) > 0;
    AddKey(*path);
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = next_++;
    handles_[*result] = *path;
    handle = " " + HandleName(*result);
  }
  calls.push_back("RegCreateKeyExA(" + HandleName(key) + ", " + Quoted(subKey) + ", " +
                  std::to_string(options) + ", " + Hex(access) + ") = " + std::to_string(rc) +
                  handle);
  return rc;
}

LONG FakeRegistry::RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type,
                                    std::uint8_t* data, DWORD* size) {
  LONG rc = ERROR_SUCCESS;
  // Kept for the log, because *size is overwritten with the data's length.
  const DWORD bufferSize = size ? *size : 0;
  const auto path = Resolve(key, "", rc);
  if (path) {
    // The count test comes first because keys_[...] would create a missing key.
    const FakeRegValue* v = keys_.count(*path) ? Find(keys_[*path], valueName) : nullptr;
    if (!keys_.count(*path)) rc = ERROR_KEY_DELETED;
    else if (!v) rc = ERROR_FILE_NOT_FOUND;
    else {
      if (type) *type = v->type;
      if (data && !size) rc = ERROR_INVALID_PARAMETER;
      else if (data && v->data.size() > *size) {
        *size = static_cast<DWORD>(v->data.size());
        // Nothing is copied; *size tells what is needed: 1500 stored bytes and a 1024-byte buffer
        // give 1500.
        rc = ERROR_MORE_DATA;
      } else {
        // Copies the bytes as stored and adds no NUL. Without a buffer the call only reports type
        // and length.
        if (data) std::memcpy(data, v->data.data(), v->data.size());
        if (size) *size = static_cast<DWORD>(v->data.size());
      }
    }
  }
  calls.push_back("RegQueryValueExA(" + HandleName(key) + ", " + Quoted(valueName) +
                  (data ? ", " + std::to_string(bufferSize) : "") + ") = " + std::to_string(rc));
  return rc;
}

LONG FakeRegistry::RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                                  const std::uint8_t* data, DWORD size) {
  LONG rc = ERROR_SUCCESS;
  // Null data stores an empty value, whatever size says.
  const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  const auto path = Resolve(key, "", rc);
  if (path) {
    // Without this test SetValue would bring a removed key back through AddKey.
    if (!keys_.count(*path)) rc = ERROR_KEY_DELETED;
    else SetValue(*path, valueName, type, bytes);
  }
  calls.push_back("RegSetValueExA(" + HandleName(key) + ", " + Quoted(valueName) + ", " +
                  std::to_string(type) + ", " + Quoted(Printable(bytes)) + ", " +
                  std::to_string(size) + ") = " + std::to_string(rc));
  return rc;
}

LONG FakeRegistry::RegDeleteValueA(HKEY key, const std::string& valueName) {
  LONG rc = ERROR_SUCCESS;
  const auto path = Resolve(key, "", rc);
  if (path && !keys_.count(*path)) {
    rc = ERROR_KEY_DELETED;
  } else if (path) {
    auto& values = keys_[*path].values;
    rc = ERROR_FILE_NOT_FOUND;
    for (auto it = values.begin(); it != values.end(); ++it)
      if (Lower(it->name) == Lower(valueName)) {
        values.erase(it);
        rc = ERROR_SUCCESS;
        // The erase has invalidated the iterator, so the loop must end here. SetValue keeps names
        // unique, so one match is enough.
        break;
      }
  }
  calls.push_back("RegDeleteValueA(" + HandleName(key) + ", " + Quoted(valueName) + ") = " +
                  std::to_string(rc));
  return rc;
}

LONG FakeRegistry::RegCloseKey(HKEY key) {
  LONG rc = ERROR_SUCCESS;
  // Closing a handle twice gives ERROR_INVALID_HANDLE, as the first close removed it;
  // HKEY_CURRENT_USER can be closed any number of times.
  if (key != HKEY_CURRENT_USER && !handles_.erase(key)) rc = ERROR_INVALID_HANDLE;
  calls.push_back("RegCloseKey(" + HandleName(key) + ") = " + std::to_string(rc));
  return rc;
}

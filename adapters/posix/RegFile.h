#pragma once
// The keys and values under HKEY_CURRENT_USER in memory, and their REGEDIT4
// text: a "[HKEY_CURRENT_USER\...]" section per key that holds values (or
// has neither values nor subkeys); a REG_SZ that is UTF-8 text without
// control characters plus exactly one NUL as "name"="text"; every other value
// in a hex form (dword:, hex:, hex(N):) so that every type and byte comes
// back exactly.
//
// Keys form a tree: each key holds its own name and its subkeys by lower-case
// name, so memory and time grow with the text's size, not with the square of
// a path's depth.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

// The registry's depth limit: a key path of more levels is refused (and a
// file holding one counts as damaged).
inline constexpr size_t kRegMaxDepth = 512;

struct RegValue {
  std::string name;  // "" is the key's default value, written as @
  DWORD type = REG_NONE;
  std::string data;
};

class RegKey {
 public:
  RegKey(std::string name, RegKey* parent)
      : name_(std::move(name)), parent_(parent), depth_(parent ? parent->depth_ + 1 : 0) {}

  const std::string& Name() const { return name_; }
  // The path below HKEY_CURRENT_USER, as first created; "" is the root.
  std::string Path() const;
  size_t Depth() const { return depth_; }

  RegValue* Find(const std::string& name);
  // Sets name (keeping the case of an existing name) or adds it.
  void Set(const std::string& name, DWORD type, const std::string& data);
  bool Remove(const std::string& name);
  const std::vector<RegValue>& Values() const { return values_; }

  RegKey* Child(std::string_view name) const;  // any case
  RegKey& EnsureChild(std::string_view name);
  const std::map<std::string, std::unique_ptr<RegKey>>& Children() const { return children_; }

 private:
  std::string name_;
  RegKey* parent_;
  size_t depth_;
  std::vector<RegValue> values_;        // in the order first set
  std::map<std::string, size_t> index_;  // lower-case name -> position in values_
  std::map<std::string, std::unique_ptr<RegKey>> children_;  // by lower-case name
};

class RegHive {
 public:
  RegHive() = default;
  RegHive(RegHive&&) = default;
  RegHive& operator=(RegHive&&) = default;
  // The key at a normalised path (any case), or null.
  RegKey* Find(std::string_view path) const;
  // The key at a normalised path (any case), created with its missing parents.
  RegKey& Ensure(std::string_view path);
  const RegKey& Root() const { return *root_; }

 private:
  std::unique_ptr<RegKey> root_ = std::make_unique<RegKey>("", nullptr);
};

// ASCII letters to lower case; other bytes unchanged.
std::string RegLower(std::string_view s);
// True when a key or value name can be stored: no control characters.
bool RegNameIsStorable(std::string_view name);

// A key path as the registry takes it: doubled and trailing "\" fold into
// one (so "a\\b\" is "a\b"). Returns ERROR_SUCCESS with path rewritten,
// ERROR_BAD_PATHNAME for a path that begins with "\", or
// ERROR_INVALID_PARAMETER for a control character or more than maxDepth
// levels.
LONG NormaliseKeyPath(std::string& path, size_t maxDepth = kRegMaxDepth);

// The REGEDIT4 text of a hive (CR LF line ends).
std::string FormatRegFile(const RegHive& hive);
// Reads REGEDIT4 text into hive; false with a reason ("line 3: ...") when the
// text is not one this store can take without losing anything.
bool ParseRegFile(std::string_view text, RegHive& hive, std::string& why);

#pragma once
// The keys and values under HKEY_CURRENT_USER in memory, and their REGEDIT4
// text: a "[HKEY_CURRENT_USER\...]" section per key; a REG_SZ that is UTF-8
// text without control characters plus exactly one NUL as "name"="text";
// every other value in a hex form (dword:, hex:, hex(N):) so that every
// type and byte comes back exactly.
#include <map>
#include <string>
#include <vector>

#include "platform/Registry.h"

struct RegValue {
  std::string name;  // "" is the key's default value, written as @
  DWORD type = REG_NONE;
  std::string data;
};

struct RegKey {
  std::string path;  // below HKEY_CURRENT_USER, as first created; "" is the root
  std::vector<RegValue> values;

  RegValue* Find(const std::string& name);
  // Sets name (keeping the case of an existing name) or adds it.
  void Set(const std::string& name, DWORD type, const std::string& data);
  bool Remove(const std::string& name);
};

class RegHive {
 public:
  RegHive();  // just the root
  // The key at a lower-case path, or null.
  RegKey* Find(const std::string& lowerPath);
  // The key at path (any case), created with its missing parents.
  RegKey& Ensure(const std::string& path);
  const std::map<std::string, RegKey>& Keys() const { return keys_; }

 private:
  std::map<std::string, RegKey> keys_;  // by lower-case path
};

// ASCII letters to lower case; other bytes unchanged.
std::string RegLower(std::string s);
// True when a key or value name can be stored: no control characters.
bool RegNameIsStorable(const std::string& name);

// The REGEDIT4 text of a hive (CR LF line ends).
std::string FormatRegFile(const RegHive& hive);
// Reads REGEDIT4 text into hive; false with a reason ("line 3: ...") when the
// text is not one this store can take without losing anything.
bool ParseRegFile(const std::string& text, RegHive& hive, std::string& why);

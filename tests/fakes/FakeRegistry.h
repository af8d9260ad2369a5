#pragma once
// An in-memory registry under HKEY_CURRENT_USER with the Win32 return codes.
// Every call is recorded in order with its arguments and result, e.g.
//   RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder", 0, 0x2003F) = 0 #1
//   RegQueryValueExA(#1, "g_Message") = 2            (a probe: no buffer)
//   RegQueryValueExA(#2, "g_Message", 1024) = 0      (with a 1024-byte buffer)
//   RegSetValueExA(#3, "g_TijdTotPauze", 1, "3600\0", 5) = 0
//   RegCloseKey(#1) = 0
// Handles are numbered #1, #2, ... in the order they are handed out.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Registry.h"

struct FakeRegValue {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

class FakeRegistry : public IRegistry {
 public:
  // Starts with the keys every user has: SOFTWARE and the Run key.
  FakeRegistry();

  // Setting up and inspecting (paths under HKEY_CURRENT_USER; not recorded).
  void RemoveAllKeys();  // leaves only the root
  void AddKey(const std::string& path);  // with its missing parents
  void SetValue(const std::string& path, const std::string& name, DWORD type,
                const std::string& data);  // adds the key when missing
  bool HasKey(const std::string& path) const;
  std::optional<FakeRegValue> Value(const std::string& path, const std::string& name) const;
  // RegOpenKeyExA of this path (after the handle's path) returns code.
  void FailOpen(const std::string& path, LONG code);
  // Keys opened or created and not yet closed.
  size_t OpenHandles() const { return handles_.size(); }

  std::vector<std::string> calls;
  // Batches of changes (not recorded in calls): how many began and ended
  // and, while one is open, how many calls were made in it; EndChanges
  // returns endFailure.
  int batchesBegun = 0, batchesEnded = 0;
  size_t callsBeforeBatch = 0, callsInLastBatch = 0;
  std::string endFailure;
  void BeginChanges() override {
    ++batchesBegun;
    callsBeforeBatch = calls.size();
  }
  std::string EndChanges() override {
    ++batchesEnded;
    callsInLastBatch = calls.size() - callsBeforeBatch;
    return endFailure;
  }

  LONG RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                     HKEY* result) override;
  LONG RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD options, REGSAM access,
                       HKEY* result, DWORD* disposition) override;
  LONG RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type, std::uint8_t* data,
                        DWORD* size) override;
  LONG RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                      const std::uint8_t* data, DWORD size) override;
  LONG RegDeleteValueA(HKEY key, const std::string& valueName) override;
  LONG RegCloseKey(HKEY key) override;

 private:
  struct Key {
    std::vector<FakeRegValue> values;
  };
  // The lower-case path of handle key + subKey, or nullopt for a bad path or handle.
  std::optional<std::string> Resolve(HKEY key, const std::string& subKey, LONG& error) const;
  FakeRegValue* Find(Key& key, const std::string& name);
  std::string HandleName(HKEY key) const;

  std::map<std::string, Key> keys_;  // by lower-case path; "" is the root
  std::map<std::string, LONG> openFailures_;
  std::map<HKEY, std::string> handles_;
  HKEY next_ = 1;
};

// Bytes as a C-like literal: printable ASCII as is, "\0", "\xNN" otherwise.
std::string Printable(const std::string& bytes);

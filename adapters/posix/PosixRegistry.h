#pragma once
// The registry on Linux. HKEY_CURRENT_USER is one file per user,
// <config>/rsitempolino/HKEY_CURRENT_USER.reg in REGEDIT4 text, replaced
// atomically at every change and read again whenever it changed on disk.
// The Run key SOFTWARE\Microsoft\Windows\CurrentVersion\Run is the XDG
// autostart folder <config>/autostart: a value is an entry "<name>.desktop"
// whose Exec is the value's text, the program's path.
//
// A store file that cannot be read or parsed is never silently replaced:
// while it is there, opening any key in it (the root aside) fails with
// ERROR_REGISTRY_CORRUPT; the first change then keeps it as
// HKEY_CURRENT_USER.reg.damaged (or .damaged.2, ...) and starts a new store.
// Both events are reported.
#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "adapters/posix/RegFile.h"
#include "adapters/posix/XdgAutostart.h"
#include "platform/Registry.h"

// $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config.
std::string XdgConfigHome();

class PosixRegistry : public IRegistry {
 public:
  using Reporter = std::function<void(const std::string&)>;
  // configHome: the user's configuration folder (XdgConfigHome()); report
  // shows a message to the user.
  PosixRegistry(const std::string& configHome, Reporter report);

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

  const std::string& StorePath() const { return storePath_; }

 private:
  struct Handle {
    std::string lower;    // lower-case path below HKEY_CURRENT_USER
    std::string display;  // the path as named
    bool run = false;     // the autostart-backed Run key
  };
  // One version of the store file on disk: its bytes, or why there are none
  // (ENOENT: no file). The file is small; comparing its bytes is the one
  // test that never misses a change made within one timestamp tick.
  struct FileState {
    int error = ENOENT;
    std::string bytes;
    bool operator==(const FileState&) const = default;
  };

  LONG Resolve(HKEY key, const std::string& subKey, Handle& out) const;
  HKEY NewHandle(const Handle& h);
  bool KeyExists(const std::string& lower);
  FileState ReadStoreFile() const;
  // Reads the file again when it is not the version last read or written.
  void Refresh();
  // Applies change to a copy of the keys and writes it; keeps a damaged file
  // first. The keys in memory change only when the write succeeded.
  LONG Change(const std::function<LONG(RegHive&)>& change);
  LONG KeepDamagedFile();

  LONG QueryRun(const std::string& name, DWORD* type, std::uint8_t* data, DWORD* size);
  LONG SetRun(const std::string& name, DWORD type, const std::string& bytes);

  std::string folder_;
  std::string storePath_;
  XdgAutostart autostart_;
  Reporter report_;
  RegHive hive_;
  bool damaged_ = false;
  bool readOnce_ = false;
  FileState read_;
  std::map<HKEY, Handle> handles_;
  HKEY next_ = 1;
};

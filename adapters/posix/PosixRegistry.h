#pragma once
// The registry on Linux. HKEY_CURRENT_USER is one file per user,
// <config>/rsitempolino/HKEY_CURRENT_USER.reg in REGEDIT4 text, replaced
// atomically and read again only when it changed on disk (inode, size or
// modification time). The Run key SOFTWARE\Microsoft\Windows\CurrentVersion\Run
// is the XDG autostart folder <config>/autostart: a value is an entry
// "<name>.desktop" whose Exec is the value's text, the program's path.
//
// Between BeginChanges and EndChanges the changes are kept in memory and
// written together at the end, the store file in one replacement; outside
// them every change is written at once. A store or entry that is a symbolic
// link is written through it.
//
// A store file that cannot be read or parsed (or a folder or another kind of
// file at its path) is set aside under a time-stamped name beside it and the
// store starts empty; the user is told once, with both paths. Temporary files
// left by a killed write are removed when the store is made.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adapters/posix/AtomicFile.h"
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
  void BeginChanges() override;
  std::string EndChanges() override;

  const std::string& StorePath() const { return storePath_; }

 private:
  struct Handle {
    std::string path;   // below HKEY_CURRENT_USER, normalised, as named
    bool run = false;   // the autostart-backed Run key
  };
  // A change of the Run key waiting for EndChanges: an entry to write, or
  // (no path) one to remove.
  struct RunChange {
    std::string name;
    std::optional<std::string> path;
  };

  LONG Resolve(HKEY key, const std::string& subKey, Handle& out) const;
  HKEY NewHandle(const Handle& h);
  bool KeyExists(const std::string& path) const;
  // Reads the file again when it is not the version last read or written.
  void Refresh();
  void Load(const std::string& target);
  void SetAside(const std::string& target, const std::string& why, const FileStamp& stamp);
  // Applies change to the keys, and writes them unless changes are batched.
  LONG Change(const std::function<LONG(RegHive&)>& change);
  // Prepares the store file's new version: 0 or errno.
  int PrepareStore(PendingFile& file) const;
  std::string EndRunChanges(bool apply);
  // Whether the waiting Run key changes would change the autostart folder.
  bool RunChangesMatter() const;

  LONG QueryRun(const std::string& name, DWORD* type, std::uint8_t* data, DWORD* size);
  LONG SetRun(const std::string& name, DWORD type, const std::string& bytes);
  LONG DeleteRun(const std::string& name);

  std::string folder_;
  std::string storePath_;
  std::string autostartFolder_;
  XdgAutostart autostart_;
  Reporter report_;
  RegHive hive_;
  bool loaded_ = false;
  FileStamp stamp_;  // the version of the file that hive_ holds
  bool batch_ = false;
  bool dirty_ = false;
  std::vector<RunChange> runChanges_;
  std::map<HKEY, Handle> handles_;
  HKEY next_ = 1;
};

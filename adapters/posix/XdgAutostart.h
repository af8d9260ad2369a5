#pragma once
// Programs started at log-on: one Desktop Entry file per program in the XDG
// autostart folder, "<name>.desktop", whose Exec line is the program's path.
#include <optional>
#include <string>

#include "adapters/posix/AtomicFile.h"

class XdgAutostart {
 public:
  explicit XdgAutostart(std::string folder) : folder_(std::move(folder)) {}
  // The program path of entry name (file names compared without case), or
  // nullopt when there is no such entry in force: none, one that is hidden or
  // switched off, or a file that is not a Desktop Entry with an Exec line.
  // errorCode gets errno on a failure.
  std::optional<std::string> Read(const std::string& name, int& errorCode) const;
  // Whether a file (in force or not) stands at the entry's place.
  bool Exists(const std::string& name) const;
  // Writes (replaces) the entry: Type=Application, Name, TryExec with the
  // path (a desktop skips the entry once the program is gone), Exec with the
  // quoted path, enabled for GNOME sessions. 0 or errno; EINVAL for a name
  // that cannot be a file name or a path AutostartRefusal refuses.
  int Write(const std::string& name, const std::string& path) const;
  // Write's new entry, flushed beside its place, put there by entry.Commit().
  int Prepare(const std::string& name, const std::string& path, PendingFile& entry) const;
  // Removes what a killed Write left behind.
  void RemoveStaleTemporaries() const;
  // Removes the entry. 0, ENOENT when there is none, or errno.
  int Remove(const std::string& name) const;
  // The file of entry name: an existing one matching without case, else
  // folder/name.desktop.
  std::string FileOf(const std::string& name) const;

 private:
  std::string folder_;
};

// Why a program path cannot be a log-on entry that desktops start ("holds a
// line break", ...), or "" when it can.
std::string AutostartRefusal(const std::string& path);
// The Desktop Entry text for a program path.
std::string AutostartEntryText(const std::string& name, const std::string& path);
// The program path in a Desktop Entry's Exec line, or nullopt without one.
std::optional<std::string> AutostartEntryPath(const std::string& text);
// Whether desktops start the entry: a [Desktop Entry] with an Exec line,
// neither Hidden=true nor X-GNOME-Autostart-enabled=false.
bool AutostartEntryInForce(const std::string& text);

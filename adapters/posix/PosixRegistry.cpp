/*
 * Answers Win32-style registry calls from two places: a text store for ordinary keys and autostart
 * entries for the Run key. Opening, creating, querying, setting and deleting go through Resolve,
 * which turns handle and subkey into a path and tells which place is meant. Ordinary keys are read
 * after Refresh, which reloads the hive when the file's stamp has changed, and are written through
 * Change. Between BeginChanges and EndChanges, changes gather in hive_ and runChanges_, and
 * EndChanges takes them to disk; outside a batch each is written at once.
 */
#include "adapters/posix/PosixRegistry.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "adapters/posix/AtomicFile.h"
#include "text/Format.h"
#include "text/Translate.h"

namespace {

// Why a confirmed change did not reach the store.
std::string NotSaved(const std::string& store, int err) {
  return text::Format(tx("The settings could not be saved in %s (%s); they stay in force until "
                         "the program ends."),
                      {store, std::strerror(err)});
}

const char* const kRunPath = "software\\microsoft\\windows\\currentversion\\run";

// Keys every user has; they exist even when the file does not name them.
bool IsStandardKey(const std::string& lower) {
  return lower == "" || lower == "software" || lower == "software\\microsoft" ||
         lower == "software\\microsoft\\windows" ||
         lower == "software\\microsoft\\windows\\currentversion";
}

const char* const kStoreName = "HKEY_CURRENT_USER.reg";

bool IsBelowRun(const std::string& lower) {
  // The comparison includes the backslash after the Run path, so "...\run\x" matches while
  // "...\run" itself and "...\runonce" do not.
  return lower.compare(0, std::strlen(kRunPath) + 1, std::string(kRunPath) + "\\") == 0;
}

LONG FromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    // Errors without a case of their own, such as EIO, end up here, also when they came from
    // reading.
    default: return ERROR_WRITE_FAULT;
  }
}

// Win32's answer for one value: type, and data when a buffer is given.
LONG CopyOut(DWORD valueType, const std::string& bytes, DWORD* type, std::uint8_t* data,
             DWORD* size) {
  // A call without data only asks for type and size. With a buffer too small nothing is copied: a
  // 5-byte value and room for 3 set *size to 5 and return ERROR_MORE_DATA.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = valueType;
  if (data && bytes.size() > *size) {
    *size = static_cast<DWORD>(bytes.size());
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, bytes.data(), bytes.size());
  if (size) *size = static_cast<DWORD>(bytes.size());
  return ERROR_SUCCESS;
}

// EISDIR and EINVAL are the codes ReadWholeFile gives for a folder and for other things that are
// not regular files, so they get a plainer text than strerror's.
std::string Why(int err) {
  switch (err) {
    case EISDIR: return tx("it is a folder");
    case EINVAL: return tx("it is not a regular file");
    default: return std::strerror(err);
  }
}

// "<path>.damaged-YYYYMMDD-HHMMSS": the time keeps a later damaged file from
// taking the place of an earlier one.
std::string KeptName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return path + ".damaged-" + stamp;
}

// Moves path to kept (or kept-2, kept-3, ...), never over an existing file.
int MoveAside(const std::string& path, std::string& kept) {
  const std::string base = KeptName(path);
  kept = base;
  for (int n = 2; n < 1000; ++n) {
    // RENAME_NOREPLACE makes the check for an existing file and the rename a single step, so no
    // other process can slip a file in between.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
      return 0;
    if (errno != EEXIST) return errno;
    // Chooses the name for the next round: the first round tries base, the second base-2, the
    // third base-3.
    kept = base + "-" + std::to_string(n);
  }
  return EEXIST;
}

}  // namespace

std::string XdgConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A value that is not an absolute path is ignored; HOME comes next, then the home folder in the
  // user database.
  if (config && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  if (h.empty())
    if (const passwd* pw = ::getpwuid(::getuid())) h = pw->pw_dir;
  return h + "/.config";
}

// The initialisers build on one another: storePath_ needs folder_, and autostart_ needs
// autostartFolder_. Members are initialised in the order of their declaration, so that order must
// keep each after the one it uses.
PosixRegistry::PosixRegistry(const std::string& configHome, Reporter report)
    : folder_(configHome + "/rsitempolino"),
      storePath_(folder_ + "/" + kStoreName),
      autostartFolder_(configHome + "/autostart"),
      autostart_(autostartFolder_),
      report_(std::move(report)) {
  // What a killed write left behind, beside the store (or its link's target).
  RemoveStaleTemporaries(folder_, kStoreName);
  const std::string target = FollowLinks(storePath_);
  // When the store is a link, PendingFile puts its temporaries beside the link's target and names
  // them after it, so that folder is swept for that name.
  if (target != storePath_) {
    const size_t slash = target.rfind('/');
    RemoveStaleTemporaries(FolderOf(target), target.substr(slash + 1));
  }
  autostart_.RemoveStaleTemporaries();
}

// Fills out with the full path and with run set when that path is the Run key. Does not check that
// an ordinary key exists; callers do that with KeyExists or a lookup in the hive.
LONG PosixRegistry::Resolve(HKEY key, const std::string& subKey, Handle& out) const {
  if (key == HKEY_CURRENT_USER) {
    out = Handle{};
  } else {
    const auto it = handles_.find(key);
    if (it == handles_.end()) return ERROR_INVALID_HANDLE;
    out = it->second;
  }
  std::string sub = subKey;
  if (const LONG rc = NormaliseKeyPath(sub)) return rc;
  if (sub.empty()) return ERROR_SUCCESS;
  if (out.run) return ERROR_FILE_NOT_FOUND;  // the Run key has no subkeys
  std::string path = out.path.empty() ? sub : out.path + "\\" + sub;
  // The handle's path and the subkey can each be within the limit and exceed it when joined, so
  // the joined path is checked again.
  if (const LONG rc = NormaliseKeyPath(path)) return rc;  // the depth limit
  out.path = std::move(path);
  const std::string lower = RegLower(out.path);
  // Compared in lower case, so any spelling of the Run key leads to the autostart entries.
  out.run = lower == kRunPath;
  if (IsBelowRun(lower)) return ERROR_FILE_NOT_FOUND;
  return ERROR_SUCCESS;
}

HKEY PosixRegistry::NewHandle(const Handle& h) {
  // Numbers count upwards and are not taken back on closing, so a stale handle does not come to
  // mean another key.
  const HKEY key = next_++;
  handles_[key] = h;
  return key;
}

bool PosixRegistry::KeyExists(const std::string& path) const {
  return IsStandardKey(RegLower(path)) || hive_.Find(path) != nullptr;
}

void PosixRegistry::Refresh() {
  if (batch_ && dirty_) return;  // the changes of this batch are the newest
  const std::string target = FollowLinks(storePath_);
  // A missing store has the empty stamp, which is also what Load leaves when it finds no file, so
  // an absent store is not loaded again on each call.
  if (loaded_ && StampOf(target) == stamp_) return;
  Load(target);
}

void PosixRegistry::Load(const std::string& target) {
  // All state is reset first, so the early returns below leave an empty hive marked as loaded.
  loaded_ = true;
  hive_ = RegHive();
  stamp_ = FileStamp{};
  std::string bytes;
  FileStamp read;
  const int err = ReadWholeFile(target, bytes, &read);
  if (err == ENOENT || err == ENOTDIR) return;  // no store yet
  if (err) {
    SetAside(target, Why(err), StampOf(target));
    return;
  }
  std::string why;
  // Parsed into a hive of its own, so that a file that fails halfway leaves nothing of itself in
  // hive_.
  RegHive parsed;
  if (ParseRegFile(bytes, parsed, why)) {
    hive_ = std::move(parsed);
    stamp_ = read;
    return;
  }
  SetAside(target, why, read);
}

void PosixRegistry::SetAside(const std::string& target, const std::string& why,
                             const FileStamp& stamp) {
  std::string kept;
  const int err = MoveAside(target, kept);
  // After a successful move stamp_ stays empty, which matches the file now gone. After a failed
  // one the stamp of the unreadable file is kept, so Refresh neither loads nor reports it again
  // until it changes.
  if (err) stamp_ = stamp;  // told once for this version of the file
  if (!report_) return;
  if (!err)
    report_(text::Format(tx("The settings store %s could not be read (%s). It has been kept as %s. "
                            "The program starts with the default settings; confirming the "
                            "settings dialog writes a new store."),
                         {target, why, kept}));
  else
    report_(text::Format(tx("The settings store %s could not be read (%s) and could not be moved "
                            "aside (%s). The program runs with the default settings."),
                         {target, why, std::strerror(err)}));
}

int PosixRegistry::PrepareStore(PendingFile& file) const {
  // The folder is made only when there is something to write; reading alone creates nothing.
  if (const int err = MakeFolders(folder_)) return err;
  return file.Prepare(storePath_, FormatRegFile(hive_), 0600);
}

LONG PosixRegistry::Change(const std::function<LONG(RegHive&)>& change) {
  // The change is made to the newest version on disk, so what another process has written since
  // the last load is kept.
  Refresh();
  // A change that returns an error ends here, before anything is marked dirty or written, so it
  // must leave the hive as it was.
  if (const LONG rc = change(hive_)) return rc;
  if (batch_) {
    dirty_ = true;
    return ERROR_SUCCESS;
  }
  PendingFile file;
  int err = PrepareStore(file);
  if (!err) err = file.Commit();
  if (err) {
    loaded_ = false;  // memory holds a change the disk does not: read again
    return FromErrno(err);
  }
  // Refresh will then find the stamp it expects and not reload the program's own write.
  stamp_ = file.Stamp();
  return ERROR_SUCCESS;
}

void PosixRegistry::BeginChanges() {
  // From here until EndChanges, Change and SetRun report success without touching the disk; write
  // errors come out only in the text EndChanges returns.
  batch_ = true;
  dirty_ = false;
  runChanges_.clear();
}

// The log-on entry is put in place before the store: a kill between the two
// leaves the old settings with the new entry (what the dialog showed), never
// new settings with an entry the user just changed.
std::string PosixRegistry::EndChanges() {
  batch_ = false;
  std::string told;
  PendingFile file;
  if (dirty_) {
    dirty_ = false;
    // The store is written to its temporary before any log-on entry is touched. A full disk or
    // missing rights thus mostly show while nothing has changed yet, and both parts can be given
    // up together.
    if (const int err = PrepareStore(file)) {
      loaded_ = false;
      told = NotSaved(FollowLinks(storePath_), err);
      if (RunChangesMatter()) told += " " + tx("The log-on entry is left as it was.");
      runChanges_.clear();
      return told;
    }
  }
  // Asked before EndRunChanges, which empties the list this looks at.
  const bool runChanged = RunChangesMatter();
  told = EndRunChanges(true);
  // Only Prepare sets the target, so an empty one means that the batch changed nothing in the
  // store.
  if (!file.Target().empty()) {
    if (const int err = file.Commit()) {
      // The hive still holds the changes that were not saved; this makes the next Refresh go back
      // to what the disk has.
      loaded_ = false;
      const std::string store =
          NotSaved(FollowLinks(storePath_), err) +
          (runChanged ? " " + tx("The log-on entry was changed as asked.") : std::string());
      told = store + (told.empty() ? "" : " ") + told;
    } else {
      stamp_ = file.Stamp();
    }
  }
  return told;
}

bool PosixRegistry::RunChangesMatter() const {
  for (const RunChange& c : runChanges_) {
    // Setting a path always counts; removing an entry that does not exist changes nothing and does
    // not.
    if (c.path || autostart_.Exists(c.name)) return true;
  }
  return false;
}

std::string PosixRegistry::EndRunChanges(bool apply) {
  std::vector<RunChange> changes;
  // The swap empties the member whether or not the changes are applied, so none is carried over to
  // a later batch.
  changes.swap(runChanges_);
  if (!apply) return "";
  std::string told;
  const auto tell = [&](const std::string& text) { told += (told.empty() ? "" : " ") + text; };
  for (const RunChange& c : changes) {
    const std::string file = autostart_.FileOf(c.name);
    if (!c.path) {
      const int err = autostart_.Remove(c.name);
      // An entry that was already gone is as good as removed and is not reported.
      if (err && err != ENOENT && err != ENOTDIR)
        tell(text::Format(tx("The log-on entry %s could not be removed (%s)."),
                          {file, std::strerror(err)}));
      continue;
    }
    // A refused path skips only its own entry; the remaining changes are still carried out and
    // their messages joined.
    const std::string refusal = AutostartRefusal(*c.path);
    if (!refusal.empty()) {
      // TRANSLATORS: the third value says what is wrong with the path, such as
      // "is not an absolute path".
      tell(text::Format(tx("The log-on entry %1$s is not written: the program's path %2$s %3$s, "
                           "which desktops cannot start as written."),
                        {file, *c.path, refusal}));
      continue;
    }
    PendingFile entry;
    int err = autostart_.Prepare(c.name, *c.path, entry);
    if (!err) err = entry.Commit();
    if (err)
      tell(text::Format(tx("The log-on entry %s could not be written (%s)."),
                        {file, std::strerror(err)}));
  }
  return told;
}

LONG PosixRegistry::RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD, REGSAM,
                                  HKEY* result) {
  Handle h;
  if (const LONG rc = Resolve(key, subKey, h)) return rc;
  // The Run key opens without a look at the store, as it does not live there.
  if (!h.run) {
    Refresh();
    if (!KeyExists(h.path)) return ERROR_FILE_NOT_FOUND;
    if (const RegKey* k = hive_.Find(h.path)) h.path = k->Path();
  }
  *result = NewHandle(h);
  return ERROR_SUCCESS;
}

LONG PosixRegistry::RegCreateKeyExA(HKEY key, const std::string& subKey, DWORD, REGSAM,
                                    HKEY* result, DWORD* disposition) {
  Handle h;
  const LONG resolved = Resolve(key, subKey, h);
  if (resolved == ERROR_FILE_NOT_FOUND) return ERROR_ACCESS_DENIED;  // below the Run key
  if (resolved) return resolved;
  bool created = false;
  if (!h.run && !h.path.empty()) {
    Refresh();
    if (!KeyExists(h.path)) {
      // Inside a batch this creates the key only in memory; outside one the store is written
      // before the handle is given out.
      const LONG rc = Change([&](RegHive& hive) {
        hive.Ensure(h.path);
        return ERROR_SUCCESS;
      });
      if (rc) return rc;
      created = true;
    }
    if (const RegKey* k = hive_.Find(h.path)) h.path = k->Path();
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(h);
  return ERROR_SUCCESS;
}

LONG PosixRegistry::RegQueryValueExA(HKEY key, const std::string& valueName, DWORD* type,
                                     std::uint8_t* data, DWORD* size) {
  Handle h;
  if (const LONG rc = Resolve(key, "", h)) return rc;
  if (h.run) return QueryRun(valueName, type, data, size);
  Refresh();
  RegKey* k = hive_.Find(h.path);
  // A standard key may be absent from the hive and still exist, so only the value is missing. Any
  // other absent key was removed after this handle was opened.
  if (!k) return IsStandardKey(RegLower(h.path)) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  const RegValue* v = k->Find(valueName);
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyOut(v->type, v->data, type, data, size);
}

LONG PosixRegistry::RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                                   const std::uint8_t* data, DWORD size) {
  Handle h;
  if (const LONG rc = Resolve(key, "", h)) return rc;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  // Null data with size 0 is allowed and stores an empty value.
  const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  if (h.run) return SetRun(valueName, type, bytes);
  if (!RegNameIsStorable(valueName)) return ERROR_INVALID_PARAMETER;
  return Change([&](RegHive& hive) {
    // Looked up inside the callback because Change refreshes first and may replace the whole hive.
    RegKey* k = hive.Find(h.path);
    if (!k && !IsStandardKey(RegLower(h.path))) return ERROR_KEY_DELETED;
    if (!k) k = &hive.Ensure(h.path);
    k->Set(valueName, type, bytes);
    return ERROR_SUCCESS;
  });
}

LONG PosixRegistry::RegDeleteValueA(HKEY key, const std::string& valueName) {
  Handle h;
  if (const LONG rc = Resolve(key, "", h)) return rc;
  if (h.run) return DeleteRun(valueName);
  Refresh();
  RegKey* k = hive_.Find(h.path);
  if (!k) return IsStandardKey(RegLower(h.path)) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  if (!k->Find(valueName)) return ERROR_FILE_NOT_FOUND;
  return Change([&](RegHive& hive) {
    // Searched for again: the refresh in Change may have loaded another hive, in which case k
    // above would point into the old one.
    RegKey* changed = hive.Find(h.path);
    return changed && changed->Remove(valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG PosixRegistry::RegCloseKey(HKEY key) {
  // The predefined key is not in handles_, so closing it succeeds and does nothing.
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return handles_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG PosixRegistry::QueryRun(const std::string& name, DWORD* type, std::uint8_t* data,
                             DWORD* size) {
  // A change waiting in this batch is what the key holds.
  for (auto it = runChanges_.rbegin(); it != runChanges_.rend(); ++it) {
    if (RegLower(it->name) != RegLower(name)) continue;
    if (!it->path) return ERROR_FILE_NOT_FOUND;
    // The terminating NUL counts as data: the path "/bin/x" is reported with size 7.
    return CopyOut(REG_SZ, *it->path + '\0', type, data, size);
  }
  int err = 0;
  const auto path = autostart_.Read(name, err);
  // Read can come back without a path and with err still 0; that must not turn into ERROR_SUCCESS.
  if (!path) return err ? FromErrno(err) : ERROR_FILE_NOT_FOUND;
  return CopyOut(REG_SZ, *path + '\0', type, data, size);
}

LONG PosixRegistry::SetRun(const std::string& name, DWORD type, const std::string& bytes) {
  if (type != REG_SZ) return ERROR_INVALID_PARAMETER;
  // The text up to its first NUL: the program's path.
  const std::string path = bytes.substr(0, bytes.find('\0'));
  if (batch_) {
    // Keeps at most one waiting change for a name, whatever its case: setting after deleting
    // leaves only the setting.
    std::erase_if(runChanges_, [&](const RunChange& c) { return RegLower(c.name) == RegLower(name); });
    runChanges_.push_back({name, path});
    return ERROR_SUCCESS;
  }
  return FromErrno(autostart_.Write(name, path));
}

LONG PosixRegistry::DeleteRun(const std::string& name) {
  if (batch_) {
    // An entry that is not in force goes too: the value is gone afterwards.
    bool exists = autostart_.Exists(name);
    // A waiting change overrules the disk: an entry set in this batch exists though no file does
    // yet, and one already deleted here is missing though its file remains.
    for (const RunChange& c : runChanges_)
      if (RegLower(c.name) == RegLower(name)) exists = c.path.has_value();
    if (!exists) return ERROR_FILE_NOT_FOUND;
    std::erase_if(runChanges_, [&](const RunChange& c) { return RegLower(c.name) == RegLower(name); });
    // A change without a path stands for a removal, which EndRunChanges carries out.
    runChanges_.push_back({name, std::nullopt});
    return ERROR_SUCCESS;
  }
  // Outside a batch the entry is removed at once, and a missing one comes back as
  // ERROR_FILE_NOT_FOUND when Remove gives ENOENT.
  return FromErrno(autostart_.Remove(name));
}

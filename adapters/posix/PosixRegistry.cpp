#include "adapters/posix/PosixRegistry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "adapters/posix/AtomicFile.h"

namespace {

const char* const kRunPath = "software\\microsoft\\windows\\currentversion\\run";

// Keys every user has; they exist even when the file does not name them.
bool IsStandardKey(const std::string& lower) {
  return lower == "" || lower == "software" || lower == "software\\microsoft" ||
         lower == "software\\microsoft\\windows" ||
         lower == "software\\microsoft\\windows\\currentversion";
}

bool IsBelowRun(const std::string& lower) {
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
    default: return ERROR_WRITE_FAULT;
  }
}

// Win32's answer for one value: type, and data when a buffer is given.
LONG CopyOut(DWORD valueType, const std::string& bytes, DWORD* type, std::uint8_t* data,
             DWORD* size) {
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

}  // namespace

std::string XdgConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  if (h.empty())
    if (const passwd* pw = ::getpwuid(::getuid())) h = pw->pw_dir;
  return h + "/.config";
}

PosixRegistry::PosixRegistry(const std::string& configHome, Reporter report)
    : folder_(configHome + "/rsitempolino"),
      storePath_(folder_ + "/HKEY_CURRENT_USER.reg"),
      autostart_(configHome + "/autostart"),
      report_(std::move(report)) {}

LONG PosixRegistry::Resolve(HKEY key, const std::string& subKey, Handle& out) const {
  if (key == HKEY_CURRENT_USER) {
    out = Handle{};
  } else {
    const auto it = handles_.find(key);
    if (it == handles_.end()) return ERROR_INVALID_HANDLE;
    out = it->second;
  }
  std::string sub = subKey;
  if (!sub.empty() && sub.back() == '\\') sub.pop_back();
  if (sub.empty()) return subKey.empty() ? ERROR_SUCCESS : ERROR_BAD_PATHNAME;
  if (sub.front() == '\\' || sub.find("\\\\") != std::string::npos) return ERROR_BAD_PATHNAME;
  if (!RegNameIsStorable(sub)) return ERROR_INVALID_PARAMETER;
  if (out.run) return ERROR_FILE_NOT_FOUND;  // the Run key has no subkeys
  out.display = out.display.empty() ? sub : out.display + "\\" + sub;
  out.lower = RegLower(out.display);
  out.run = out.lower == kRunPath;
  if (IsBelowRun(out.lower)) return ERROR_FILE_NOT_FOUND;
  return ERROR_SUCCESS;
}

HKEY PosixRegistry::NewHandle(const Handle& h) {
  const HKEY key = next_++;
  handles_[key] = h;
  return key;
}

bool PosixRegistry::KeyExists(const std::string& lower) {
  return IsStandardKey(lower) || hive_.Find(lower) != nullptr;
}

PosixRegistry::FileState PosixRegistry::ReadStoreFile() const {
  FileState s;
  s.error = ReadWholeFile(storePath_, s.bytes);
  if (s.error == ENOTDIR) s.error = ENOENT;  // no folder: no file
  if (s.error) s.bytes.clear();
  return s;
}

void PosixRegistry::Refresh() {
  FileState now = ReadStoreFile();
  if (readOnce_ && now == read_) return;
  readOnce_ = true;
  read_ = std::move(now);
  hive_ = RegHive();
  damaged_ = false;
  if (read_.error == ENOENT) return;
  std::string why;
  if (read_.error) why = std::strerror(read_.error);
  else if (ParseRegFile(read_.bytes, hive_, why)) return;
  hive_ = RegHive();
  damaged_ = true;
  if (report_)
    report_("The settings store " + storePath_ + " cannot be read (" + why +
            "). It is left as it is and its settings are not used.");
}

LONG PosixRegistry::KeepDamagedFile() {
  std::string kept = storePath_ + ".damaged";
  struct stat st {};
  for (int n = 2; ::lstat(kept.c_str(), &st) == 0; ++n)
    kept = storePath_ + ".damaged." + std::to_string(n);
  if (::rename(storePath_.c_str(), kept.c_str()) != 0) {
    if (errno != ENOENT) return FromErrno(errno);
    kept.clear();  // gone meanwhile: nothing to keep
  }
  if (report_ && !kept.empty())
    report_("The settings store " + storePath_ + " could not be read and has been kept as " +
            kept + ". A new settings store is started.");
  read_ = FileState{};
  hive_ = RegHive();
  damaged_ = false;
  return ERROR_SUCCESS;
}

LONG PosixRegistry::Change(const std::function<LONG(RegHive&)>& change) {
  Refresh();
  if (damaged_) {
    if (const LONG rc = KeepDamagedFile()) return rc;
  }
  RegHive changed = hive_;
  if (const LONG rc = change(changed)) return rc;
  if (const int err = MakeFolders(folder_)) return FromErrno(err);
  FileState written{0, FormatRegFile(changed)};
  if (const int err = WriteFileAtomically(storePath_, written.bytes, 0600)) return FromErrno(err);
  hive_ = std::move(changed);
  read_ = std::move(written);
  return ERROR_SUCCESS;
}

LONG PosixRegistry::RegOpenKeyExA(HKEY key, const std::string& subKey, DWORD, REGSAM,
                                  HKEY* result) {
  Handle h;
  if (const LONG rc = Resolve(key, subKey, h)) return rc;
  if (!h.run) {
    Refresh();
    if (damaged_ && !h.lower.empty()) return ERROR_REGISTRY_CORRUPT;
    if (!KeyExists(h.lower)) return ERROR_FILE_NOT_FOUND;
    if (const RegKey* k = hive_.Find(h.lower)) h.display = k->path;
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
  if (!h.run && !h.lower.empty()) {
    Refresh();
    if (damaged_ || !KeyExists(h.lower)) {
      const LONG rc = Change([&](RegHive& hive) {
        hive.Ensure(h.display);
        return ERROR_SUCCESS;
      });
      if (rc) return rc;
      created = true;
    }
    if (const RegKey* k = hive_.Find(h.lower)) h.display = k->path;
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
  if (damaged_) return ERROR_REGISTRY_CORRUPT;
  RegKey* k = hive_.Find(h.lower);
  if (!k) return IsStandardKey(h.lower) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  const RegValue* v = k->Find(valueName);
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyOut(v->type, v->data, type, data, size);
}

LONG PosixRegistry::RegSetValueExA(HKEY key, const std::string& valueName, DWORD type,
                                   const std::uint8_t* data, DWORD size) {
  Handle h;
  if (const LONG rc = Resolve(key, "", h)) return rc;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  if (h.run) return SetRun(valueName, type, bytes);
  if (!RegNameIsStorable(valueName)) return ERROR_INVALID_PARAMETER;
  return Change([&](RegHive& hive) {
    RegKey* k = hive.Find(h.lower);
    if (!k && !IsStandardKey(h.lower)) return ERROR_KEY_DELETED;
    if (!k) k = &hive.Ensure(h.display);
    k->Set(valueName, type, bytes);
    return ERROR_SUCCESS;
  });
}

LONG PosixRegistry::RegDeleteValueA(HKEY key, const std::string& valueName) {
  Handle h;
  if (const LONG rc = Resolve(key, "", h)) return rc;
  if (h.run) return FromErrno(autostart_.Remove(valueName));
  Refresh();
  if (damaged_) return ERROR_REGISTRY_CORRUPT;
  RegKey* k = hive_.Find(h.lower);
  if (!k) return IsStandardKey(h.lower) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  if (!k->Find(valueName)) return ERROR_FILE_NOT_FOUND;
  return Change([&](RegHive& hive) {
    RegKey* changed = hive.Find(h.lower);
    return changed && changed->Remove(valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG PosixRegistry::RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return handles_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG PosixRegistry::QueryRun(const std::string& name, DWORD* type, std::uint8_t* data,
                             DWORD* size) {
  int err = 0;
  const auto path = autostart_.Read(name, err);
  if (!path) return err ? FromErrno(err) : ERROR_FILE_NOT_FOUND;
  return CopyOut(REG_SZ, *path + '\0', type, data, size);
}

LONG PosixRegistry::SetRun(const std::string& name, DWORD type, const std::string& bytes) {
  if (type != REG_SZ) return ERROR_INVALID_PARAMETER;
  // The text up to its first NUL: the program's path.
  return FromErrno(autostart_.Write(name, bytes.substr(0, bytes.find('\0'))));
}

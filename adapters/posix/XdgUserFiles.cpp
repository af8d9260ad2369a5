/*
 * Locates the user's data folder and does the file work in it: making it, listing, reading and
 * deleting files by name, plus saving to a full path given by the caller. XdgDataHome supplies the
 * base a caller can pass to the constructor, and the other methods build on the folder name fixed
 * there. Creating and saving report failure by throwing Failure; reading and deleting return false
 * instead.
 */
#include "adapters/posix/XdgUserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "adapters/posix/AtomicFile.h"
#include "platform/Failure.h"
#include "text/Format.h"
#include "text/Translate.h"

std::string XdgDataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  // An unset or empty HOME falls back to the home folder in the account database.
  if (h.empty())
    if (const passwd* pw = ::getpwuid(::getuid())) h = pw->pw_dir;
  return h + "/.local/share";
}

XdgUserFiles::XdgUserFiles(std::string dataHome) : folder_(std::move(dataHome) + "/rsitempolino") {}

void XdgUserFiles::CreateDataFolder() {
  if (const int err = MakeFolders(folder_); err != 0)
    throw Failure(
        text::Format(tx("cannot make the folder (%s): %s"), {std::strerror(err), folder_}));
}

std::vector<std::string> XdgUserFiles::DataFileNames() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder_.c_str());
  // A folder that cannot be opened, for instance before CreateDataFolder has run, counts as one
  // without files.
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    // Links are not followed, so a symbolic link to a regular file is left out, which matches
    // O_NOFOLLOW in ReadDataFile. Subfolders, "." and ".." fail the regular-file test.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

bool XdgUserFiles::ReadDataFile(const std::string& name,
                                const std::function<void(const char*, size_t)>& take) {
  // Never blocks on a pipe or a device put there in a file's place.
  const int fd = ::open((folder_ + "/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  // The test is made on the open descriptor, so it holds for the very file that is read even if
  // the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The buffer is reused for the next piece, so take must copy what it wants to keep. A file of
    // 40000 bytes needs at least three calls.
    take(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool XdgUserFiles::RemoveDataFile(const std::string& name) {
  return ::unlink((folder_ + "/" + name).c_str()) == 0;
}

void XdgUserFiles::SaveFile(const std::string& path, const std::string& bytes) {
  if (const int err = WriteFileAtomically(path, bytes, 0644); err != 0)
    throw Failure(std::string(std::strerror(err)) + ": " + path);
}

/*
 * Picks the runtime folder in two stages: an absolute XDG path that names an existing folder is
 * returned as given, otherwise a per-user folder under tmp is made or reused after checks on its
 * type, owner and mode.
 */
#include "adapters/posix/RuntimeFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string RuntimeFolderFor(const char* xdgRuntimeDir, const std::string& tmp, uid_t uid,
                             std::string& why) {
  struct stat st {};
  if (xdgRuntimeDir && xdgRuntimeDir[0] == '/' && ::stat(xdgRuntimeDir, &st) == 0 &&
      S_ISDIR(st.st_mode))
    return xdgRuntimeDir;
  const std::string folder = tmp + "/rsitempolino-" + std::to_string(uid);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = folder + " cannot be made (" + std::strerror(errno) + ")";
    return "";
  }
  // Someone else may have made it first: trust only our own private folder.
  if (::lstat(folder.c_str(), &st) != 0) {
    why = folder + " cannot be examined (" + std::strerror(errno) + ")";
    return "";
  }
  // lstat reported on the name itself, so a link to a folder fails here too.
  if (!S_ISDIR(st.st_mode)) {
    why = folder + " is not a folder";
    return "";
  }
  // Any group or other bit refuses the folder: 0750 & 077 leaves 050, while 0700 leaves 0.
  if (st.st_uid != uid || (st.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    why = folder + " belongs to uid " + std::to_string(st.st_uid) + " with mode " + mode +
          ", not to this user alone";
    return "";
  }
  return folder;
}

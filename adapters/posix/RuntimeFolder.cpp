#include "adapters/posix/RuntimeFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// true when st is a folder of uid's alone; otherwise why says what is wrong.
bool Private(const struct stat& st, uid_t uid, const std::string& what, std::string& why) {
  if (!S_ISDIR(st.st_mode)) {
    why = what + " is not a folder";
    return false;
  }
  if (st.st_uid != uid || (st.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    why = what + " belongs to uid " + std::to_string(st.st_uid) + " with mode " + mode +
          ", not to this user alone";
    return false;
  }
  return true;
}

}  // namespace

std::string RuntimeFolderFor(const char* xdgRuntimeDir, const std::string& tmp, uid_t uid,
                             std::string& why) {
  struct stat st {};
  if (xdgRuntimeDir && xdgRuntimeDir[0] == '/') {
    // Set by the session (or by the user): followed when it is a link, since
    // the user chose it, but held to the same rules as our own folder.
    const std::string what = std::string("XDG_RUNTIME_DIR ") + xdgRuntimeDir;
    if (::stat(xdgRuntimeDir, &st) != 0) {
      why = what + " cannot be examined (" + std::strerror(errno) + ")";
      return "";
    }
    return Private(st, uid, what, why) ? xdgRuntimeDir : "";
  }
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
  return Private(st, uid, folder, why) ? folder : "";
}

#pragma once
// The folder for files only this user's programs may touch, such as a lock
// and a socket: $XDG_RUNTIME_DIR when it is set to an absolute path,
// otherwise <tmp>/rsitempolino-<uid>, made with mode 0700. Either is used
// only when it is a folder owned by this user that no one else may enter
// (the fallback also must not be a link): a shared folder such as /tmp,
// where another user could have made the lock first, is refused.
#include <sys/types.h>

#include <string>

// xdgRuntimeDir: the variable's value (null or "" when unset; a relative
// path counts as unset). Returns the folder, or "" with why set
// ("XDG_RUNTIME_DIR /tmp belongs to uid 0 with mode 1777, not to this user
// alone") when there is no folder that can be trusted.
std::string RuntimeFolderFor(const char* xdgRuntimeDir, const std::string& tmp, uid_t uid,
                             std::string& why);

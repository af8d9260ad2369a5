#pragma once
// The folder for files only this user's programs may touch, such as a lock
// and a socket: $XDG_RUNTIME_DIR when it names a folder, otherwise
// <tmp>/rsitempolino-<uid>, made with mode 0700 and used only when it is a
// real folder (not a link) owned by this user that no one else may enter.
#include <sys/types.h>

#include <string>

// xdgRuntimeDir: the variable's value (null or "" when unset). Returns the
// folder, or "" with why set ("... is owned by uid 65534 ...") when there is
// no folder that can be trusted.
std::string RuntimeFolderFor(const char* xdgRuntimeDir, const std::string& tmp, uid_t uid,
                             std::string& why);

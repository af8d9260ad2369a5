#pragma once
// Files replaced in one step, so that a crash or a full disk never leaves a
// half-written one.
#include <sys/types.h>

#include <string>

// Writes bytes to a temporary file in path's folder, flushes it to disk and
// renames it over path (then flushes the folder). Returns 0 or the errno of
// the step that failed; path is untouched on failure.
int WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode);

// Creates folder and its missing parents (mode 0700). 0 or errno.
int MakeFolders(const std::string& folder);

// The whole file into bytes. 0 or errno.
int ReadWholeFile(const std::string& path, std::string& bytes);

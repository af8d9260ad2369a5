#pragma once
// kernel32 and shell32 services for the user's files: the local application
// data folder, folders, listing, reading in pieces, removing, replacing a
// file in one step, and comdlg32's save dialog. Paths in the ANSI code page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace native {

// The user's local application data folder (%LOCALAPPDATA%); "" when the
// system names none.
std::string LocalAppDataFolder();
// Creates folder and its missing parents; the system's error text on failure.
bool CreateFolders(const std::string& folder, std::string& error);
// The names of the files (not folders) in folder; none when it is missing.
std::vector<std::string> FileNamesIn(const std::string& folder);
// Reads a file in pieces; false when it cannot be opened.
bool ReadInPieces(const std::string& path, const std::function<void(const char*, size_t)>& take);
bool RemoveFile(const std::string& path);
// Writes bytes under a temporary name beside path, flushes them and moves
// them over path; on failure path is as it was and error says why.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes, std::string& error);
// The system's Save As dialog, owned by owner, starting with fileName in
// the user's documents; the chosen path, or "" when cancelled.
std::string AskSaveFile(std::uintptr_t owner, const std::string& title, const std::string& fileName,
                        const std::string& filter, const std::string& extension);

}  // namespace native

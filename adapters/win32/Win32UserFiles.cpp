/*
 * Keeps the program's data files in one folder, fixed at construction, and saves files to full
 * paths given by the caller. With no folder known, listing gives nothing and reading or removing
 * gives false, while CreateDataFolder throws.
 */
#include "adapters/win32/Win32UserFiles.h"

#include "adapters/win32/native/NativeFiles.h"
#include "platform/Failure.h"
#include "text/Translate.h"

Win32UserFiles::Win32UserFiles() {
  const std::string local = native::LocalAppDataFolder();
  if (!local.empty()) folder_ = local + "\\RSI Tempolino";
}

void Win32UserFiles::CreateDataFolder() {
  std::string error;
  if (folder_.empty()) throw Failure(tx("the system names no local application data folder"));
  if (!native::CreateFolders(folder_, error)) throw Failure(error);
}

std::vector<std::string> Win32UserFiles::DataFileNames() {
  if (folder_.empty()) return {};
  return native::FileNamesIn(folder_);
}

bool Win32UserFiles::ReadDataFile(const std::string& name,
                                  const std::function<void(const char*, size_t)>& take) {
  // The test for an empty folder comes first: without it the path would be "\" + name, in the root
  // of the current drive.
  return !folder_.empty() && native::ReadInPieces(folder_ + "\\" + name, take);
}

bool Win32UserFiles::RemoveDataFile(const std::string& name) {
  return !folder_.empty() && native::RemoveFile(folder_ + "\\" + name);
}

void Win32UserFiles::SaveFile(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!native::ReplaceWholeFile(path, bytes, error)) throw Failure(error);
}

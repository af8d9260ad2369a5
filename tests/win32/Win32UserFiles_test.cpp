// The user's files on Windows: the data folder in the local application
// data folder, and the folder's files on a real temporary folder.
#include "adapters/win32/Win32UserFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fakes/TempFolder.h"
#include "fakes/UserFilesChecks.h"

TEST(Win32UserFiles, DataFolderInTheLocalApplicationData) {
  Win32UserFiles files;
  const std::string folder = files.DataFolder();
  const char* local = std::getenv("LOCALAPPDATA");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(folder, std::string(local) + "\\RSI Tempolino");
}

TEST(Win32UserFiles, FolderFilesAndSaves) {
  const std::filesystem::path scratch = MakeTempFolder("win32-user-files-");
  Win32UserFiles files((scratch / "data" / "RSI Tempolino").string());
  ExpectUserFilesWork(files, scratch);
  std::filesystem::remove_all(scratch);
}

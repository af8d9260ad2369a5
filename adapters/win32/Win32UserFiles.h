#pragma once
// The user's files on Windows: the data folder is
// %LOCALAPPDATA%\RSI Tempolino; saved files are replaced in one step.
#include <string>
#include <utility>

#include "platform/UserFiles.h"

class Win32UserFiles : public IUserFiles {
 public:
  Win32UserFiles();
  // The data folder at folder instead.
  explicit Win32UserFiles(std::string folder) : folder_(std::move(folder)) {}
  std::string DataFolder() override { return folder_; }
  void CreateDataFolder() override;
  std::vector<std::string> DataFileNames() override;
  bool ReadDataFile(const std::string& name,
                    const std::function<void(const char*, size_t)>& take) override;
  bool RemoveDataFile(const std::string& name) override;
  void SaveFile(const std::string& path, const std::string& bytes) override;

 private:
  std::string folder_;
};

#pragma once
// The user's files on Linux: the data folder is
// $XDG_DATA_HOME/rsitempolino (~/.local/share/rsitempolino when the variable
// is unset or not an absolute path); saved files are replaced atomically.
#include <string>

#include "platform/UserFiles.h"

// The user's data home: $XDG_DATA_HOME when absolute, else ~/.local/share.
std::string XdgDataHome();

class XdgUserFiles : public IUserFiles {
 public:
  explicit XdgUserFiles(std::string dataHome);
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

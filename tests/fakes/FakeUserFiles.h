#pragma once
// The user's data folder over a fake runtime's files: what the activity log
// appends there is what the folder lists and reads. Saved files are kept
// apart; a save can be made to fail.
#include <algorithm>
#include <map>
#include <string>

#include "fakes/FakeRuntime.h"
#include "platform/Failure.h"
#include "platform/UserFiles.h"

class FakeUserFiles : public IUserFiles {
 public:
  explicit FakeUserFiles(FakeRuntime& runtime) : runtime_(runtime) {}
  std::string DataFolder() override { return folder; }
  void CreateDataFolder() override { ++folderMade; }
  std::vector<std::string> DataFileNames() override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : runtime_.files)
      if (path.rfind(folder + "/", 0) == 0) names.push_back(path.substr(folder.size() + 1));
    return names;
  }
  bool ReadDataFile(const std::string& name,
                    const std::function<void(const char*, size_t)>& take) override {
    const auto found = runtime_.files.find(folder + "/" + name);
    if (found == runtime_.files.end()) return false;
    // In small pieces, so that lines cross the pieces' ends.
    const std::string& bytes = found->second;
    for (size_t at = 0; at < bytes.size(); at += 7) take(bytes.data() + at, std::min<size_t>(7, bytes.size() - at));
    return true;
  }
  bool RemoveDataFile(const std::string& name) override {
    return runtime_.files.erase(folder + "/" + name) > 0;
  }
  void SaveFile(const std::string& path, const std::string& bytes) override {
    if (!saveFailure.empty()) throw Failure(saveFailure);
    saved[path] = bytes;
  }
  // A file of the folder, as the test writes it.
  std::string& File(const std::string& name) { return runtime_.files[folder + "/" + name]; }

  std::string folder = "/home/user/.local/share/rsitempolino";
  int folderMade = 0;
  std::map<std::string, std::string> saved;
  std::string saveFailure;  // when set, SaveFile throws it

 private:
  FakeRuntime& runtime_;
};

#pragma once
// The user's own files: the program's data folder (the activity records),
// and a file the user chose to save something to.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class IUserFiles {
 public:
  virtual ~IUserFiles() = default;
  // The program's folder in the user's data folder, without a trailing
  // separator; "" when the system names none.
  virtual std::string DataFolder() = 0;
  // Creates the data folder and its missing parents; throws Failure.
  virtual void CreateDataFolder() = 0;
  // The names of the regular files in the data folder; none when it is missing.
  virtual std::vector<std::string> DataFileNames() = 0;
  // Reads a file of the data folder in pieces of at most a few kilobytes,
  // handing each to take; false when it cannot be opened (a piece already
  // handed on stays handed on).
  virtual bool ReadDataFile(const std::string& name,
                            const std::function<void(const char* bytes, size_t size)>& take) = 0;
  // Removes a file of the data folder; false when it could not be removed.
  virtual bool RemoveDataFile(const std::string& name) = 0;
  // Writes bytes as the whole new content of the file at path, in one step:
  // on failure the file is as it was. Throws Failure with the reason.
  virtual void SaveFile(const std::string& path, const std::string& bytes) = 0;
};

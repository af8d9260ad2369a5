#pragma once
// What every platform's user files must do, on a real folder: make the data
// folder with its parents, list only its regular files, read a file back
// whole in pieces, remove one, and save a file in one step (replacing the
// old content, or failing with a reason and leaving nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Failure.h"
#include "platform/UserFiles.h"

inline void ExpectUserFilesWork(IUserFiles& files, const std::filesystem::path& scratch) {
  namespace fs = std::filesystem;
  const fs::path folder = files.DataFolder();
  EXPECT_TRUE(files.DataFileNames().empty());
  EXPECT_FALSE(files.ReadDataFile("rs2027-01-2.log", [](const char*, size_t) {}));
  files.CreateDataFolder();
  files.CreateDataFolder();  // there already: nothing to do
  ASSERT_TRUE(fs::is_directory(folder));

  std::string big;
  for (int i = 0; big.size() < 100000; ++i) big += "2027-01-2 08:00:00 MICROBREAK____ " + std::to_string(i) + "\r\n";
  std::ofstream(folder / "rs2027-01-2.log", std::ios::binary) << big;
  std::ofstream(folder / "notes.txt", std::ios::binary) << "x";
  fs::create_directory(folder / "sub");
  std::vector<std::string> names = files.DataFileNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "rs2027-01-2.log"}));

  std::string read;
  size_t largest = 0;
  EXPECT_TRUE(files.ReadDataFile("rs2027-01-2.log", [&](const char* bytes, size_t size) {
    read.append(bytes, size);
    largest = std::max(largest, size);
  }));
  EXPECT_EQ(read, big);
  EXPECT_LE(largest, 65536u);

  EXPECT_TRUE(files.RemoveDataFile("notes.txt"));
  EXPECT_FALSE(files.RemoveDataFile("notes.txt"));
  EXPECT_FALSE(fs::exists(folder / "notes.txt"));

  const std::string csv = (scratch / "days.csv").string();
  std::ofstream(csv, std::ios::binary) << "an older and much longer content than the new one";
  files.SaveFile(csv, "date\r\n");
  std::ifstream in(csv, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "date\r\n");
  in.close();
  const fs::path missing = scratch / "no such folder" / "days.csv";
  EXPECT_THROW(files.SaveFile(missing.string(), "date\r\n"), Failure);
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(scratch))
    if (entry.path().filename() != "days.csv" && entry.path().filename() != "data") ++leftovers;
  EXPECT_EQ(leftovers, 0) << "no temporary file stays behind";
}

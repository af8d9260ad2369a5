#pragma once
// A fresh empty folder under the system's temporary folder, on every platform.
#include <filesystem>
#include <random>
#include <string>

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() / (prefix + std::to_string(random()));
    if (fs::create_directory(candidate)) return candidate;
  }
}

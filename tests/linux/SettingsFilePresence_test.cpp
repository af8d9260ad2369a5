// Only a regular file named tempolino.ini counts as the settings file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "adapters/qt/QtRuntime.h"

namespace fs = std::filesystem;

TEST(SettingsFilePresence, OnlyARegularFileCounts) {
  char name[] = "/tmp/tempolino-ini-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const fs::path dir = name;
  std::ofstream(dir / "regular") << "1\n2\n3\n";
  fs::create_directory(dir / "folder");
  // Links are followed, so what counts is the target: this one passes, while the broken one below
  // leads to nothing and fails.
  fs::create_symlink(dir / "regular", dir / "link to regular");
  fs::create_symlink(dir / "missing", dir / "broken link");
  QtRuntime runtime;
  EXPECT_TRUE(runtime.IsNormalFile((dir / "regular").string()));
  EXPECT_TRUE(runtime.IsNormalFile((dir / "link to regular").string()));
  EXPECT_FALSE(runtime.IsNormalFile((dir / "folder").string()));
  EXPECT_FALSE(runtime.IsNormalFile((dir / "broken link").string()));
  EXPECT_FALSE(runtime.IsNormalFile((dir / "missing").string()));
  // It exists and can be opened, but it is a character device, so neither test would be enough.
  EXPECT_FALSE(runtime.IsNormalFile("/dev/null"));
  // Removes the links themselves without following them.
  fs::remove_all(dir);
}

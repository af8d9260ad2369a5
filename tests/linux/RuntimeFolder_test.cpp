// Where the lock and the socket live when XDG_RUNTIME_DIR is not set: only a
// folder of this user's alone is used.
#include "adapters/posix/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(RuntimeFolder, TheFallbackIsUsedOnlyWhenItIsOurOwnPrivateFolder) {
  char name[] = "/tmp/tempolino-runtime-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::string tmp = name;
  const uid_t me = ::geteuid();
  const std::string folder = tmp + "/rsitempolino-" + std::to_string(me);
  std::string why;

  // XDG_RUNTIME_DIR wins when it names a folder.
  EXPECT_EQ(RuntimeFolderFor(tmp.c_str(), tmp, me, why), tmp);
  EXPECT_FALSE(fs::exists(folder));
  // Unset, relative or missing: the fallback, made private.
  for (const char* unset : {static_cast<const char*>(nullptr), "", "relative", "/nonexistent/x"}) {
    EXPECT_EQ(RuntimeFolderFor(unset, tmp, me, why), folder);
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }

  // Open to others (made by someone who came first): refused.
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  why.clear();
  EXPECT_EQ(RuntimeFolderFor(nullptr, tmp, me, why), "");
  EXPECT_EQ(why, folder + " belongs to uid " + std::to_string(me) +
                     " with mode 0777, not to this user alone");
  // Owned by another user.
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  EXPECT_EQ(RuntimeFolderFor(nullptr, tmp, me + 1, why), "");
  EXPECT_EQ(RuntimeFolderFor(nullptr, tmp, me, why), folder);
  // A link to a folder of ours is not a folder of ours.
  fs::remove(folder);
  fs::create_directory(tmp + "/elsewhere");
  ::chmod((tmp + "/elsewhere").c_str(), 0700);
  fs::create_directory_symlink(tmp + "/elsewhere", folder);
  EXPECT_EQ(RuntimeFolderFor(nullptr, tmp, me, why), "");
  EXPECT_EQ(why, folder + " is not a folder");
  fs::remove_all(tmp);
}

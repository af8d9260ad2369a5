// Where the lock and the socket live when XDG_RUNTIME_DIR is not set: only a
// folder of this user's alone is used.
#include "adapters/posix/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

TEST(RuntimeFolder, TheFallbackIsUsedOnlyWhenItIsOurOwnPrivateFolder) {
  char name[] = "/tmp/tempolino-runtime-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::string tmp = name;
  const uid_t me = ::geteuid();
  const std::string folder = tmp + "/rsitempolino-" + std::to_string(me);
  std::string why;

  // XDG_RUNTIME_DIR wins when it names a private folder of ours.
  EXPECT_EQ(RuntimeFolderFor(tmp.c_str(), tmp, me, why), tmp);
  EXPECT_FALSE(fs::exists(folder));
  // Unset or relative: the fallback, made private.
  for (const char* unset : {static_cast<const char*>(nullptr), "", "relative"}) {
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

// XDG_RUNTIME_DIR is held to the fallback's rules: a shared folder such as
// /tmp, where another user can make the lock first, is not used at all (and
// no fallback is made in its place).
TEST(RuntimeFolder, XdgRuntimeDirMustBeAFolderOfOursAlone) {
  char name[] = "/tmp/tempolino-xdg-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::string tmp = name;
  const uid_t me = ::geteuid();
  const std::string dir = tmp + "/runtime";
  fs::create_directory(dir);
  const std::string file = tmp + "/file";
  { FILE* f = std::fopen(file.c_str(), "w"); ASSERT_TRUE(f); std::fclose(f); }
  const std::string link = tmp + "/link";
  fs::create_directory_symlink(dir, link);

  struct Case {
    std::string value;
    mode_t mode;
    uid_t uid;
    std::string expected;  // the folder, or what why says
  } cases[] = {
      {dir, 0700, me, dir},
      {link, 0700, me, link},  // the user's own link to a private folder
      {dir, 01777, me, "XDG_RUNTIME_DIR " + dir + " belongs to uid " + std::to_string(me) +
                           " with mode 1777, not to this user alone"},
      {dir, 0750, me, "XDG_RUNTIME_DIR " + dir + " belongs to uid " + std::to_string(me) +
                          " with mode 0750, not to this user alone"},
      {dir, 0700, me + 1, "XDG_RUNTIME_DIR " + dir + " belongs to uid " + std::to_string(me) +
                              " with mode 0700, not to this user alone"},
      {file, 0700, me, "XDG_RUNTIME_DIR " + file + " is not a folder"},
      {tmp + "/missing", 0700, me,
       "XDG_RUNTIME_DIR " + tmp + "/missing cannot be examined (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " mode " + std::to_string(c.mode));
    ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
    std::string why;
    const std::string got = RuntimeFolderFor(c.value.c_str(), tmp, c.uid, why);
    if (c.expected == c.value) {
      EXPECT_EQ(got, c.value);
    } else {
      EXPECT_EQ(got, "");
      EXPECT_EQ(why, c.expected);
    }
    EXPECT_FALSE(fs::exists(tmp + "/rsitempolino-" + std::to_string(c.uid)));
  }
  fs::remove_all(tmp);
}

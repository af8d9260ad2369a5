// What reaches the disk when the store and the log-on entry are saved: the
// new version's data is flushed before it is renamed into place, and the
// folder after the rename (without the first a crash can leave an empty
// file, without the second the old one). The store is the user's alone.
#include "adapters/posix/AtomicFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "adapters/posix/PosixRegistry.h"
#include "fakes/DefaultSettings.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "settings/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string>* events = nullptr;

std::string PathOf(int fd) {
  std::error_code ec;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

int RecordFsync(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  events->push_back(std::string(S_ISDIR(st.st_mode) ? "fsync folder " : "fsync file ") + PathOf(fd));
  return ::fsync(fd);
}

int RecordRename(const char* from, const char* to) {
  events->push_back(std::string("rename ") + from + " -> " + to);
  return ::rename(from, to);
}

// Records the disk calls while it lives.
struct Recording {
  std::vector<std::string> seen;
  DiskCalls saved = diskCalls;
  Recording() {
    events = &seen;
    diskCalls = {RecordFsync, RecordRename};
  }
  ~Recording() {
    diskCalls = saved;
    events = nullptr;
  }
};

// The calls of one replacement of target through a temporary beside it.
std::vector<std::string> Replacement(const std::string& target, const std::string& temporary) {
  return {"fsync file " + temporary, "rename " + temporary + " -> " + target,
          "fsync folder " + fs::path(target).parent_path().string()};
}

// The temporary file an "fsync file" event names.
std::string TemporaryIn(const std::vector<std::string>& seen, size_t at) {
  if (seen.size() <= at) return "";
  const std::string& e = seen[at];
  return e.rfind("fsync file ", 0) == 0 ? e.substr(11) : "";
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tempolino-atomic-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    folder = fs::canonical(name);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

}  // namespace

TEST_F(AtomicFileTest, DataIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  const fs::path direct = folder / "a" / "file.reg";
  const fs::path elsewhere = folder / "b" / "real.reg";
  const fs::path link = folder / "a" / "link.reg";
  fs::create_directories(direct.parent_path());
  fs::create_directories(elsewhere.parent_path());
  fs::create_symlink(elsewhere, link);
  // Through a link the target's own folder is the one flushed.
  for (const auto& [path, target] : {std::pair{direct, direct}, std::pair{link, elsewhere}}) {
    SCOPED_TRACE(path.string());
    Recording r;
    ASSERT_EQ(WriteFileAtomically(path.string(), "text", 0600), 0);
    const std::string temporary = TemporaryIn(r.seen, 0);
    EXPECT_EQ(temporary.rfind(target.string() + ".new-", 0), 0u) << temporary;
    EXPECT_EQ(r.seen, Replacement(target.string(), temporary));
  }
}

TEST_F(AtomicFileTest, OneOkFlushesTheEntryThenTheStoreAndTheStoreIsTheUsersAlone) {
  const fs::path store = folder / "rsitempolino" / "HKEY_CURRENT_USER.reg";
  const fs::path entry = folder / "autostart" / "RSITempolino.desktop";
  FakeRuntime runtime;
  runtime.exePath = "/usr/bin/rsitempolino";
  FakeToolkit toolkit;
  SetDefaultSettings();
  // A store another program left readable by everyone, and a loose umask.
  fs::create_directories(store.parent_path());
  { std::FILE* f = std::fopen(store.c_str(), "w"); std::fclose(f); }
  ::chmod(store.c_str(), 0666);
  const mode_t mask = ::umask(0);
  {
    PosixRegistry registry(folder.string(), nullptr);
    Recording r;
    SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
    // Both new versions are written and flushed first; the entry is put in
    // place before the store.
    const std::string storeTmp = TemporaryIn(r.seen, 0), entryTmp = TemporaryIn(r.seen, 1);
    EXPECT_EQ(storeTmp.rfind(store.string() + ".new-", 0), 0u) << storeTmp;
    EXPECT_EQ(entryTmp.rfind(entry.string() + ".new-", 0), 0u) << entryTmp;
    std::vector<std::string> expected = {"fsync file " + storeTmp};
    for (const std::string& e : Replacement(entry.string(), entryTmp)) expected.push_back(e);
    const std::vector<std::string> storePart = Replacement(store.string(), storeTmp);
    expected.insert(expected.end(), storePart.begin() + 1, storePart.end());
    EXPECT_EQ(r.seen, expected);
  }
  ::umask(mask);
  EXPECT_TRUE(toolkit.boxes.empty());
  struct stat st {};
  ASSERT_EQ(::stat(store.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "the store";
  ASSERT_EQ(::stat(entry.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u) << "the entry, read by the desktop";
}

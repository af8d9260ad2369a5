// The Linux store on a temporary configuration folder: values survive in the
// file byte for byte, other processes' changes are seen, a damaged file is
// kept and reported, and the Run key is the XDG autostart folder.
#include "adapters/posix/PosixRegistry.h"
#include "adapters/posix/XdgAutostart.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "platform/Failure.h"
#include "settings/SettingsStore.h"
#include "unit/SettingsFields.h"

namespace fs = std::filesystem;

namespace {
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";
// Values under this key do not go into the store file: each becomes a desktop entry in the
// autostart folder.
const char* const kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison rather than an exception.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders and replaces the old content in place, following a link. A write that
// fails is not reported; the full-disk test counts on that when its filler does not fit.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Output and status of a command.
int RunCommand(const std::string& command, std::string& output) {
  // Cleared first, so that text from an earlier command is not taken for this one's, also when
  // popen fails.
  output.clear();
  // The shell joins stderr to the pipe, so a tool's complaints end up in output and can be shown
  // when a check fails.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // This is a wait status and not the exit code: exit code 1 comes back as 256. Callers therefore
  // only compare it with 0.
  return ::pclose(pipe);
}

// Gives each test its own configuration folder and cleared settings. Tests call NewStore() several
// times over that one folder: a second store stands for another process or a later start, and can
// only know what the first has put on disk.
class PosixStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/tempolino-store-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    config = name;
    // The settings are globals shared by the tests in this process; without this a test would
    // start with what the one before it left.
    ResetGlobals();
  }
  void TearDown() override { fs::remove_all(config); }

  // The callback holds this fixture and collects the store's messages in reports, so a store must
  // not outlive the test that made it.
  std::unique_ptr<PosixRegistry> NewStore() {
    return std::make_unique<PosixRegistry>(config.string(),
                                           [this](const std::string& m) { reports.push_back(m); });
  }
  fs::path StoreFile() const { return config / "rsitempolino" / "HKEY_CURRENT_USER.reg"; }
  fs::path EntryFile() const { return config / "autostart" / "RSITempolino.desktop"; }

  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failure
  // the test goes on with whatever key holds, 0 if the call did not set it.
  static HKEY Create(IRegistry& reg, const std::string& path) {
    HKEY key = 0;
    EXPECT_EQ(reg.RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, 0x2003F, &key, nullptr), 0) << path;
    return key;
  }
  // Hands back the result code instead of checking it, since several tests expect opening to fail.
  static LONG Open(IRegistry& reg, const std::string& path, HKEY& key) {
    return reg.RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, 0x2003F, &key);
  }
  // Passes exactly the bytes of data and adds no terminating NUL. A test that wants one stored
  // puts it in the string, as in std::string("1200\0", 5).
  static LONG Set(IRegistry& reg, HKEY key, const std::string& name, DWORD type,
                  const std::string& data) {
    return reg.RegSetValueExA(key, name, type, reinterpret_cast<const uint8_t*>(data.data()),
                              static_cast<DWORD>(data.size()));
  }
  // The value's type and bytes through a buffer of its exact size; rc otherwise.
  static LONG Get(IRegistry& reg, HKEY key, const std::string& name, DWORD& type,
                  std::string& data) {
    // The first query passes no buffer and only learns the length; the second fetches the bytes.
    DWORD size = 0;
    if (const LONG rc = reg.RegQueryValueExA(key, name, nullptr, nullptr, &size)) return rc;
    // The extra byte keeps data() from being null for an empty value, which would turn the second
    // query into another probe. size still tells the store the exact length.
    std::vector<uint8_t> buffer(size + 1);
    const LONG rc = reg.RegQueryValueExA(key, name, &type, buffer.data(), &size);
    data.assign(reinterpret_cast<const char*>(buffer.data()), size);
    return rc;
  }

  fs::path config;
  std::vector<std::string> reports;
};
}  // namespace

// Writes a table of values through one store and reads them through another, so type, length and
// bytes must all have passed through the file.
TEST_F(PosixStore, EveryTypeAndByteStringComesBackFromTheFileInAFreshStore) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  // Strings with a NUL inside give their length, as a plain literal would end at the first one.
  // The table also holds data that does not fit its type, such as text without a terminating NUL
  // and a one-byte REG_DWORD; these have to come back just as they were set.
  const struct {
    const char* name;
    DWORD type;
    std::string data;
  } values[] = {
      {"number", REG_SZ, std::string("3600\0", 5)},
      {"message", REG_SZ, "Break!"},
      {"empty", REG_SZ, ""},
      {"two nuls", REG_SZ, std::string("a\0b\0", 4)},
      {"control", REG_SZ, std::string("a\tb\r\n\0", 6)},
      {"not utf-8", REG_SZ, std::string("\xFF\xFE\0", 3)},
      {"quotes", REG_SZ, std::string("C:\\\"x\"\\ \xC3\xA9\0", 11)},
      {"", REG_SZ, std::string("default\0", 8)},
      {"expand", REG_EXPAND_SZ, std::string("%HOME%\0", 7)},
      {"binary", REG_BINARY, allBytes},
      {"dword", REG_DWORD, std::string("\x2c\x01\0\0", 4)},
      {"odd dword", REG_DWORD, "\x01"},
      {"none", REG_NONE, ""},
      {"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
      {"big type", 0xFFFFFFFF, "x"},
      {"name \"quoted\" \\ too", REG_SZ, std::string("v\0", 2)},
  };
  {
    // Destroyed at the end of this block, before the reader exists, so the reader cannot get
    // anything from the writer's memory.
    auto writer = NewStore();
    const HKEY key = Create(*writer, kKey);
    for (const auto& v : values) EXPECT_EQ(Set(*writer, key, v.name, v.type, v.data), 0) << v.name;
    writer->RegCloseKey(key);
  }
  auto reader = NewStore();
  HKEY key = 0;
  ASSERT_EQ(Open(*reader, kKey, key), 0);
  for (const auto& v : values) {
    DWORD type = 0;
    std::string data;
    EXPECT_EQ(Get(*reader, key, v.name, type, data), 0) << v.name;
    EXPECT_EQ(type, v.type) << v.name;
    EXPECT_EQ(data, v.data) << v.name;
  }
  // Too small a buffer: 234 with the length needed; no buffer: a probe.
  uint8_t small[4];
  DWORD size = sizeof small;
  EXPECT_EQ(reader->RegQueryValueExA(key, "message", nullptr, small, &size), ERROR_MORE_DATA);
  // "Break!" was set without a terminating NUL, so the length needed is 6 and not 7.
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(reader->RegQueryValueExA(key, "message", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(reader->RegQueryValueExA(key, "absent", nullptr, nullptr, nullptr), 2);
  EXPECT_TRUE(reports.empty());
  // Nothing but the store file is left in its folder.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(config / "rsitempolino"))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

TEST_F(PosixStore, SavedSettingsAreREGEDIT4TextAndLoadBack) {
  modGlobals.g_MaximizeBreakScreen = true;
  modGlobals.g_TijdTotPauze = 3600;
  modGlobals.g_MicroPauzeTijd = 0;
  modGlobals.g_MinimumPauze = 300;
  modGlobals.g_IgnoreTime = 45;
  modGlobals.g_Message = "Break!";
  FakeRuntime runtime;
  FakeToolkit toolkit;
  // The last argument is the state of the startup box: 0 leaves no log-on entry, 1 writes one.
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 0);
  // Quoted text stands for a string with its terminating NUL, which is how the numbers are stored.
  // The message is stored without one, so it is written as hex(1) with its bare bytes: 42 is B, 72
  // is r, up to 21 for the exclamation mark. True is saved as -1.
  EXPECT_EQ(ReadText(StoreFile()),
            "REGEDIT4\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
            "\"g_MaximizeBreakScreen\"=\"-1\"\r\n"
            "\"g_TijdTotPauze\"=\"3600\"\r\n"
            "\"g_MicroPauzeTijd\"=\"0\"\r\n"
            "\"g_MinimumPauze\"=\"300\"\r\n"
            "\"g_IgnoreTime\"=\"45\"\r\n"
            "\"g_Message\"=hex(1):42,72,65,61,6b,21\r\n"
            "\r\n");
  // Without this the check below would pass on the values still in memory, even if loading did
  // nothing.
  ResetGlobals();
  LoadSettings(*NewStore(), runtime);
  EXPECT_EQ(CurrentSettings(), (SettingsFields{3600, 3600, 300, "Break!", 0, 0, 45, true}));
  EXPECT_TRUE(toolkit.boxes.empty());
}

// A first start has no store file. The path down to the Run key can be opened all the same, while
// the program's own key is reported as not found, which leads LoadSettings to the defaults.
TEST_F(PosixStore, WithoutAFileOnlyTheStandardKeysExistAndReadingWritesNothing) {
  auto store = NewStore();
  HKEY key = 0;
  EXPECT_EQ(Open(*store, kKey, key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Open(*store, "SOFTWARE\\VORN\\", key), ERROR_FILE_NOT_FOUND);
  for (const char* path : {"", "SOFTWARE", "Software\\Microsoft\\Windows\\CurrentVersion", kRun}) {
    EXPECT_EQ(Open(*store, path, key), 0) << path;
    EXPECT_EQ(store->RegQueryValueExA(key, "x", nullptr, nullptr, nullptr), 2) << path;
    EXPECT_EQ(store->RegCloseKey(key), 0);
  }
  LoadSettings(*store, *std::make_unique<FakeRuntime>());
  EXPECT_EQ(CurrentSettings(), kDefaultSettings);
  // Neither opening keys nor loading settings may create the store's folder; only a change does.
  EXPECT_FALSE(fs::exists(config / "rsitempolino"));
  // key still holds the handle closed in the last round of the loop, so closing it again has to be
  // refused.
  EXPECT_EQ(store->RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// Lookups ignore case, but the file keeps the spelling used first. Setting g_message after
// G_Message therefore changes the one value and does not add a second.
TEST_F(PosixStore, KeysAndNamesWithoutCaseKeepTheirFirstSpelling) {
  auto store = NewStore();
  HKEY key = Create(*store, "Software\\Vorn\\OSKAVELDER\\");
  EXPECT_EQ(Set(*store, key, "G_Message", REG_SZ, "Hi"), 0);
  EXPECT_EQ(Set(*store, key, "g_message", REG_SZ, "Ho"), 0);
  store->RegCloseKey(key);
  ASSERT_EQ(Open(*store, "SOFTWARE\\VORN\\Oskavelder\\", key), 0);
  DWORD type;
  std::string data;
  EXPECT_EQ(Get(*store, key, "G_MESSAGE", type, data), 0);
  EXPECT_EQ(data, "Ho");
  DWORD disposition = 0;
  HKEY again = 0;
  // Creating a key that exists under another spelling opens it and says so through the
  // disposition.
  EXPECT_EQ(store->RegCreateKeyExA(HKEY_CURRENT_USER, "software\\vorn", 0, 0x2003F, &again,
                                   &disposition), 0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // The first name with the last data: 48,6f is "Ho".
  EXPECT_NE(ReadText(StoreFile()).find("[HKEY_CURRENT_USER\\Software\\Vorn\\OSKAVELDER]\r\n"
                                       "\"G_Message\"=hex(1):48,6f\r\n"),
            std::string::npos);
}

// Two stores on one folder act as two processes. Each must notice what the other wrote before it
// reads or changes anything; otherwise a write from an old copy would drop the other's value.
TEST_F(PosixStore, ChangesByAnotherProcessAreSeenAndKept) {
  auto first = NewStore();
  auto second = NewStore();
  HKEY a = Create(*first, kKey);
  EXPECT_EQ(Set(*first, a, "g_TijdTotPauze", REG_SZ, std::string("1200\0", 5)), 0);
  DWORD type;
  std::string data;
  // Makes the first store read the file before the second one writes, so a copy it may hold is out
  // of date from here on.
  EXPECT_EQ(Get(*first, a, "g_Message", type, data), 2);

  HKEY b = 0;
  ASSERT_EQ(Open(*second, kKey, b), 0);
  EXPECT_EQ(Get(*second, b, "g_TijdTotPauze", type, data), 0);
  EXPECT_EQ(data, std::string("1200\0", 5));
  EXPECT_EQ(Set(*second, b, "g_Message", REG_SZ, "Rust"), 0);

  EXPECT_EQ(Get(*first, a, "g_Message", type, data), 0);
  EXPECT_EQ(data, "Rust");
  // A change in the first keeps what the second wrote.
  EXPECT_EQ(first->RegDeleteValueA(a, "g_TijdTotPauze"), 0);
  // The value is gone after the first delete, so the second reports 2, the same result as reading
  // a missing value.
  EXPECT_EQ(first->RegDeleteValueA(a, "g_TijdTotPauze"), 2);
  auto third = NewStore();
  HKEY c = 0;
  ASSERT_EQ(Open(*third, kKey, c), 0);
  EXPECT_EQ(Get(*third, c, "g_Message", type, data), 0);
  EXPECT_EQ(Get(*third, c, "g_TijdTotPauze", type, data), 2);
  // The file replaced by hand with an older version is read again too.
  WriteText(StoreFile(), "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n\"g_Message\"=\"Hand\"\n");
  // The handle opened at the start still works although the file beneath it has been replaced.
  EXPECT_EQ(Get(*first, a, "g_Message", type, data), 0);
  // Plain line feeds and a missing blank line are accepted, and the quoted text gains its
  // terminating NUL: four letters, five bytes.
  EXPECT_EQ(data, std::string("Hand\0", 5));
}


// The files in a folder, by name.
static std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // With the error code a folder that does not exist gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets the tests compare whole lists and use indexes.
  std::sort(names.begin(), names.end());
  return names;
}

// Each kind of damage goes through the same course: loading gives the defaults and one report, the
// damaged item is renamed beside its old place, and the next save writes a store that a later
// start reads without complaint.
TEST_F(PosixStore, ADamagedStoreIsSetAsideToldOnceAndTheNextSaveWritesASoundOne) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
  } cases[] = {
      {"an unterminated quote",
       [](const fs::path& p) { WriteText(p, "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n\"g_Message\"=\"Br\n"); },
       "line 3: unterminated quoted text"},
      {"random bytes", [](const fs::path& p) { WriteText(p, std::string("\x7f\x45\x4c\x46\x02\x01\x00\xff\xfe", 9)); },
       "line 1: not a REGEDIT4 file"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "it is a folder"},
      {"a pipe", [](const fs::path& p) { fs::create_directories(p.parent_path()); ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(config);
    fs::create_directories(config);
    reports.clear();
    ResetGlobals();
    c.make(StoreFile());
    // Noted before loading, which moves the item away. Asking for the type does not open it;
    // opening a pipe for reading would wait for a writer.
    const auto damaged = fs::symlink_status(StoreFile()).type();

    auto store = NewStore();
    FakeRuntime runtime;
    LoadSettings(*store, runtime);  // no failure: the defaults
    EXPECT_EQ(CurrentSettings(), kDefaultSettings);
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::string> files = FilesIn(StoreFile().parent_path());
    ASSERT_EQ(files.size(), 1u);
    const fs::path kept = StoreFile().parent_path() / files[0];
    // Only the start of the name is fixed; what follows the dash differs from one damaged file to
    // the next.
    EXPECT_EQ(files[0].rfind("HKEY_CURRENT_USER.reg.damaged-", 0), 0u) << files[0];
    EXPECT_EQ(fs::symlink_status(kept).type(), damaged);
    EXPECT_EQ(reports[0], "The settings store " + StoreFile().string() + " could not be read (" +
                              c.why + "). It has been kept as " + kept.string() +
                              ". The program starts with the default settings; confirming the "
                              "settings dialog writes a new store.");

    // The same store object that found the damage must be able to save afterwards, without a
    // second report.
    modGlobals.g_Message = "Fresh";
    FakeToolkit toolkit;
    SafeGlobalsToRegistry(*store, runtime, toolkit, 0);
    EXPECT_TRUE(toolkit.boxes.empty());
    EXPECT_EQ(reports.size(), 1u);  // told once
    ResetGlobals();
    LoadSettings(*NewStore(), runtime);
    EXPECT_EQ(CurrentSettings().message, "Fresh");
    EXPECT_EQ(reports.size(), 1u);
  }
  // A second damaged file, also within the same second, does not take the
  // place of the one kept before.
  WriteText(StoreFile(), "not a store");
  // The folder of the last case is still there, so its pipe is already kept when this second
  // damaged file is set aside.
  LoadSettings(*NewStore(), *std::make_unique<FakeRuntime>());
  EXPECT_EQ(reports.size(), 2u);
  const std::vector<std::string> kept = FilesIn(StoreFile().parent_path());
  ASSERT_EQ(kept.size(), 2u);  // the pipe of the last case, and this one
  // FilesIn sorts by name, so this also requires that the file kept later gets a name that sorts
  // after the earlier one.
  EXPECT_EQ(fs::symlink_status(StoreFile().parent_path() / kept[0]).type(), fs::file_type::fifo);
  EXPECT_EQ(ReadText(StoreFile().parent_path() / kept[1]), "not a store");
}

TEST_F(PosixStore, AWriteThatCannotBeDoneChangesNothingAndTheSaveSaysWhy) {
  // A file in the folder's place makes creating the store fail for root too, which taking away
  // permissions would not.
  WriteText(config / "rsitempolino", "a file where the store's folder should be");
  auto store = NewStore();
  HKEY key = 0;
  const LONG rc = store->RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, 0x2003F, &key, nullptr);
  EXPECT_NE(rc, 0);
  // The failed creation must not leave the key behind in memory, where a later open would find it.
  EXPECT_EQ(Open(*store, kKey, key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadText(config / "rsitempolino"), "a file where the store's folder should be");

  FakeRuntime runtime;
  FakeToolkit toolkit;
  modGlobals.g_Message = "Kept for this run";
  // The startup box is checked here, yet no entry may appear: when the settings cannot be saved,
  // the log-on entry is not touched either.
  SafeGlobalsToRegistry(*store, runtime, toolkit, 1);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: The settings could "
            "not be saved in " + StoreFile().string() + " (Not a directory); they stay in force "
            "until the program ends. The log-on entry is left as it was.");
  EXPECT_EQ(modGlobals.g_Message, "Kept for this run");
  EXPECT_FALSE(fs::exists(EntryFile()));
}

// A child process mounts a very small file system over the store's folder, fills it and tries to
// save. It sends the text of the message box back through a pipe, because gtest results recorded
// in the child would not reach the parent.
TEST_F(PosixStore, AFullDiskIsToldAndTheOldStoreStays) {
  // A tiny file system of its own in a private mount namespace (as root).
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  FakeRuntime runtime;
  FakeToolkit toolkit;
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 0);
  // Taken from the real folder, to show at the end that the child's work left it alone.
  const std::string before = ReadText(StoreFile());
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string result;
    const std::string folder = StoreFile().parent_path().string();
    // Making the mounts private, down from the root, keeps the one below from spreading to the
    // rest of the system; it disappears with the child.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      result = "no namespace";
    } else {
      // The store moves onto a full 64 KB file system.
      const std::string saved = ReadText(StoreFile());
      if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) result = "no mount";
      // The mount hides the real store, so its content is put on the new file system first, before
      // the filler takes the space.
      WriteText(StoreFile(), saved);
      // As large as the whole file system, so it cannot fit beside the store and uses up what is
      // left.
      WriteText(fs::path(folder) / "filler", std::string(64 * 1024, 'x'));
      // In the hex form each byte takes three characters, such as "6d,", so the new version needs
      // some 24000 bytes that the disk does not have.
      modGlobals.g_Message = std::string(8000, 'm');
      FakeToolkit inChild;
      SafeGlobalsToRegistry(*NewStore(), runtime, inChild, 0);
      if (result.empty()) result = inChild.boxes.empty() ? "no box" : inChild.boxes[0].prompt;
      // Read on the small file system: the failed save must leave the old store there byte for
      // byte.
      if (ReadText(StoreFile()) != saved) result += " | the store changed";
    }
    // _exit ends the child without running destructors or TearDown, which would delete the folder
    // the parent still uses.
    if (::write(pipeFds[1], result.data(), result.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string told;
  char buffer[1024];
  // Reads until the child's end of the pipe closes. The parent has closed its own writing end just
  // before; with that open, this loop would not end.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  // Without the right to make a namespace or mount, the child could not set up the full disk, so
  // the result says nothing about the store.
  if (told == "no namespace" || told == "no mount") GTEST_SKIP() << told;
  EXPECT_EQ(told, "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: The settings "
                  "could not be saved in " + StoreFile().string() + " (No space left on device); "
                  "they stay in force until the program ends.");
  EXPECT_EQ(ReadText(StoreFile()), before);
}

// Between BeginChanges and EndChanges the changes are visible through this store only. EndChanges
// then puts both the store file and the log-on entry in place.
TEST_F(PosixStore, OneSaveIsOneReplacementOfTheFileAndReadsSeeTheChangesMeanwhile) {
  FakeRuntime runtime;
  FakeToolkit toolkit;
  // Writes a store file first, so that there is an old one whose inode can be compared.
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 0);
  auto store = NewStore();
  store->BeginChanges();
  HKEY key = Create(*store, kKey + std::string("\\Sub"));
  EXPECT_EQ(Set(*store, key, "a", REG_SZ, "1"), 0);
  EXPECT_EQ(Set(*store, key, "b", REG_SZ, "2"), 0);
  DWORD type;
  std::string data;
  EXPECT_EQ(Get(*store, key, "a", type, data), 0);
  HKEY run = 0;
  ASSERT_EQ(Open(*store, kRun, run), 0);
  EXPECT_EQ(Set(*store, run, "RSITempolino", REG_SZ, std::string("/usr/bin/x\0", 11)), 0);
  EXPECT_EQ(Get(*store, run, "RSITempolino", type, data), 0);
  // Nothing has reached the disk yet.
  HKEY other = 0;
  // A second store reads from the disk, so the new key must be unknown to it until EndChanges.
  EXPECT_EQ(Open(*NewStore(), kKey + std::string("\\Sub"), other), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(EntryFile()));
  struct stat before {}, after {};
  ASSERT_EQ(::stat(StoreFile().c_str(), &before), 0);
  // An empty string is the result of a write that went well.
  EXPECT_EQ(store->EndChanges(), "");
  ASSERT_EQ(::stat(StoreFile().c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not rewritten in place
  auto fresh = NewStore();
  ASSERT_EQ(Open(*fresh, kKey + std::string("\\Sub"), other), 0);
  EXPECT_EQ(Get(*fresh, other, "b", type, data), 0);
  EXPECT_EQ(data, "2");
  EXPECT_TRUE(fs::exists(EntryFile()));
}

// Making a store clears what an interrupted write left: files with .new- after the store's or the
// entry's name. A lock tells a file still being written from an abandoned one, and other files are
// left alone.
TEST_F(PosixStore, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart) {
  const fs::path folder = StoreFile().parent_path();
  WriteText(folder / "HKEY_CURRENT_USER.reg.new-a1B2c3", "half");
  WriteText(folder / "HKEY_CURRENT_USER.reg.new-living", "a writer that lives");
  WriteText(folder / "HKEY_CURRENT_USER.reg.backup", "the user's own");
  WriteText(config / "autostart" / "RSITempolino.desktop.new-Zz9Zz9", "half");
  WriteText(config / "autostart" / "other.desktop", "someone else's");
  // A flock lock belongs to this opening of the file, so it also holds against another descriptor
  // opened in the same process.
  const int living = ::open((folder / "HKEY_CURRENT_USER.reg.new-living").c_str(), O_RDONLY);
  ASSERT_GE(living, 0);
  // A writer still at work holds its temporary file locked.
  ASSERT_EQ(::flock(living, LOCK_EX), 0);
  // The store is dropped at once; making it is enough to clean up.
  NewStore();
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"HKEY_CURRENT_USER.reg.backup",
                                                       "HKEY_CURRENT_USER.reg.new-living"}));
  EXPECT_EQ(FilesIn(config / "autostart"), std::vector<std::string>{"other.desktop"});
  ::close(living);
  // Closing the descriptor released the lock, so the same file now counts as abandoned and goes.
  NewStore();
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"HKEY_CURRENT_USER.reg.backup"});
}

// Users may keep these files elsewhere behind symbolic links. A rename onto the link itself would
// replace it with a plain file, so the write has to go to the link's target.
TEST_F(PosixStore, ALinkedStoreAndEntryAreWrittenThroughTheLink) {
  const fs::path synced = config / "synced";
  fs::create_directories(synced);
  fs::create_directories(StoreFile().parent_path());
  fs::create_directories(EntryFile().parent_path());
  WriteText(synced / "store.reg", "REGEDIT4\n");
  // A relative target counts from the folder that holds the link, not from the working directory,
  // so this leads to synced beside rsitempolino.
  fs::create_symlink("../synced/store.reg", StoreFile());
  fs::create_symlink(synced / "entry.desktop", EntryFile());  // its target does not exist yet
  FakeRuntime runtime;
  runtime.exePath = "/usr/bin/rsitempolino";
  FakeToolkit toolkit;
  modGlobals.g_Message = "Through the link";
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 1);
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_TRUE(fs::is_symlink(StoreFile()));
  EXPECT_TRUE(fs::is_symlink(EntryFile()));
  EXPECT_NE(ReadText(synced / "store.reg").find("\"g_Message\"=hex(1):"), std::string::npos);
  EXPECT_NE(ReadText(synced / "entry.desktop").find("Exec=\"/usr/bin/rsitempolino\""),
            std::string::npos);
  // The temporary files are gone from the target's folder as well.
  EXPECT_EQ(FilesIn(synced), (std::vector<std::string>{"entry.desktop", "store.reg"}));
  ResetGlobals();
  LoadSettings(*NewStore(), runtime);
  EXPECT_EQ(modGlobals.g_Message, "Through the link");
}

// Empty parts in a key path are dropped, so doubled and trailing backslashes lead to the same key,
// both when it is created and when it is opened by a store that read it from the file.
TEST_F(PosixStore, KeyPathsWithDoubledOrTrailingBackslashesNameTheSameKeyEverywhere) {
  auto store = NewStore();
  HKEY key = Create(*store, "SOFTWARE\\VORN\\\\");
  EXPECT_EQ(Set(*store, key, "v", REG_SZ, "in VORN"), 0);
  HKEY same = 0;
  DWORD type;
  std::string data;
  for (const char* path : {"SOFTWARE\\VORN", "SOFTWARE\\\\VORN\\", "SOFTWARE\\VORN\\\\"}) {
    ASSERT_EQ(Open(*NewStore(), path, same), 0) << path;
  }
  auto fresh = NewStore();
  ASSERT_EQ(Open(*fresh, "SOFTWARE\\VORN", same), 0);
  EXPECT_EQ(Get(*fresh, same, "v", type, data), 0);
  EXPECT_EQ(data, "in VORN");
  HKEY parent = 0;
  ASSERT_EQ(Open(*fresh, "SOFTWARE", parent), 0);
  EXPECT_EQ(Get(*fresh, parent, "v", type, data), ERROR_FILE_NOT_FOUND);  // not moved up
  // A backslash at the front is not dropped like the others; the path is refused.
  EXPECT_EQ(Open(*fresh, "\\SOFTWARE", same), ERROR_BAD_PATHNAME);
  std::string deep = "SOFTWARE";
  // SOFTWARE is the first level, so this adds one less than the limit: with a limit of 3 the path
  // would be SOFTWARE\k\k. That depth is still accepted.
  for (size_t i = 1; i < kRegMaxDepth; ++i) deep += "\\k";
  HKEY deepKey = 0;
  EXPECT_EQ(fresh->RegCreateKeyExA(HKEY_CURRENT_USER, deep, 0, 0x2003F, &deepKey, nullptr), 0);
  // Refused although the name itself is a single part: the depth counts from the root and not from
  // the handle given.
  EXPECT_EQ(fresh->RegCreateKeyExA(deepKey, "one more", 0, 0x2003F, &same, nullptr),
            ERROR_INVALID_PARAMETER);
}

// Setting, reading and deleting the Run value writes, parses and removes a desktop entry, and
// another store sees each step through the folder.
TEST_F(PosixStore, TheRunKeyIsTheAutostartFolder) {
  // Blanks, a semicolon, an ampersand, brackets, a tilde and a non-ASCII letter are allowed in the
  // program's path.
  const std::string path = "/opt/my apps/rsi tempo;lino & (x) ~é";
  auto store = NewStore();
  HKEY run = 0;
  ASSERT_EQ(Open(*store, kRun, run), 0);
  EXPECT_EQ(Set(*store, run, "RSITempolino", REG_SZ, path + '\0'), 0);
  // Exec is split into arguments at blanks, so the path is quoted there. TryExec holds a single
  // path and takes it as it is.
  EXPECT_EQ(ReadText(EntryFile()),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=RSI Tempolino\n"
            "TryExec=/opt/my apps/rsi tempo;lino & (x) ~é\n"
            "Exec=\"/opt/my apps/rsi tempo;lino & (x) ~é\"\n"
            "X-GNOME-Autostart-enabled=true\n");
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate '" + EntryFile().string() + "'", output), 0) << output;
  EXPECT_EQ(output, "");

  DWORD type;
  std::string data;
  auto other = NewStore();
  HKEY run2 = 0;
  ASSERT_EQ(Open(*other, kRun + std::string("\\"), run2), 0);
  EXPECT_EQ(Get(*other, run2, "rsitempolino", type, data), 0);
  EXPECT_EQ(type, REG_SZ);
  // The terminating NUL is not in the entry; reading adds it again, so the value equals what was
  // set.
  EXPECT_EQ(data, path + '\0');
  EXPECT_FALSE(fs::exists(StoreFile()));  // the Run key is not in the store file

  EXPECT_EQ(other->RegDeleteValueA(run2, "RSITempolino"), 0);
  EXPECT_FALSE(fs::exists(EntryFile()));
  // The entry was deleted through the other store, and this one has to notice that.
  EXPECT_EQ(Get(*store, run, "RSITempolino", type, data), 2);
  EXPECT_EQ(store->RegDeleteValueA(run, "RSITempolino"), 2);
  HKEY sub = 0;
  // The autostart folder has no place for subkeys, so creating one is refused.
  EXPECT_EQ(store->RegCreateKeyExA(run, "sub", 0, 0x2003F, &sub, nullptr), ERROR_ACCESS_DENIED);
  // The value's name becomes a file name, so one with a path in it could reach outside the
  // autostart folder.
  EXPECT_EQ(Set(*store, run, "../evil", REG_SZ, std::string("/x\0", 3)), ERROR_INVALID_PARAMETER);
}

// Such a path is refused twice over: setting the Run value directly gives only an error code,
// while a save through the dialog also names the entry, the path and the reason, and still saves
// the settings.
TEST_F(PosixStore, APathNoLauncherCanStartIsNotEnteredAndTheSaveSaysWhy) {
  // Each reason completes the sentence about the program's path in the message box below.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {"/opt/two\nlines/rsitempolino", "holds a line break"},
      {"/opt/100%/rsitempolino", "holds a \"%\""},
      {"/opt/back\\slash/rsitempolino", "holds a \"\\\""},
      {"/opt/say \"hi\"/rsitempolino", "holds a \"\"\""},
      {"/opt/$HOME/rsitempolino", "holds a \"$\""},
      {"/opt/`x`/rsitempolino", "holds a \"`\""},
      {"/opt/it's/rsitempolino", "holds a \"'\""},
      {"/opt/tab\there/rsitempolino", "holds a control character"},
      {"/opt/\xff\xfe/rsitempolino", "is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto store = NewStore();
    HKEY run = 0;
    ASSERT_EQ(Open(*store, kRun, run), 0);
    EXPECT_EQ(Set(*store, run, "RSITempolino", REG_SZ, c.path + '\0'), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(fs::exists(EntryFile()));

    FakeRuntime runtime;
    runtime.exePath = c.path;
    FakeToolkit toolkit;
    SafeGlobalsToRegistry(*store, runtime, toolkit, 1);
    EXPECT_FALSE(fs::exists(EntryFile()));
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].prompt,
              "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: The log-on entry " +
                  EntryFile().string() + " is not written: the program's path " + c.path + " " +
                  c.reason + ", which desktops cannot start as written.");
    EXPECT_TRUE(fs::exists(StoreFile()));  // the settings themselves are saved
  }
}

// Checks the entry against the programs that read it on a real desktop: systemd's autostart
// generator and GLib's launcher. It therefore fails on a machine without these tools.
TEST_F(PosixStore, TheEntryRunsTheExactPathUnderSystemdAndGLibAndIsSkippedOnceTheProgramIsGone) {
  const fs::path program = config / "my apps" / "rsi tempo;lino & (x)";
  fs::create_directories(program.parent_path());
  // A real program that does nothing and exits with 0, so that the launcher has something to
  // start.
  fs::copy_file("/bin/true", program);
  FakeRuntime runtime;
  runtime.exePath = program.string();
  FakeToolkit toolkit;
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 1);
  // The message is evaluated only when the check fails, that is when there is a box, so the index
  // is valid then.
  ASSERT_TRUE(toolkit.boxes.empty()) << toolkit.boxes[0].prompt;
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate '" + EntryFile().string() + "'", output), 0) << output;

  const std::string generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
  const fs::path units = config / "units";
  // Runs the generator on the test's configuration folder alone; the system folders are replaced
  // by one that does not exist. The same folder serves for its three output arguments.
  const auto generate = [&] {
    // Emptied first, so a unit from the run before cannot pass for one of this run, which matters
    // for the check after the program is removed.
    fs::remove_all(units);
    fs::create_directories(units);
    return RunCommand("XDG_CONFIG_HOME='" + config.string() + "' XDG_CONFIG_DIRS=/nonexistent " +
                          generator + " '" + units.string() + "' '" + units.string() + "' '" +
                          units.string() + "'", output);
  };
  ASSERT_EQ(generate(), 0) << output;
  const fs::path unit = units / "app-RSITempolino@autostart.service";
  ASSERT_TRUE(fs::exists(unit)) << output;
  // The colon turns off systemd's replacement of environment variables, and the quotes keep the
  // blanks and the semicolon in one argument.
  EXPECT_NE(ReadText(unit).find("\nExecStart=:\"" + program.string() + "\"\n"), std::string::npos)
      << ReadText(unit);
  // systemd itself reads the unit and finds the program it names.
  EXPECT_EQ(RunCommand("systemd-analyze verify '" + unit.string() + "'", output), 0) << output;
  // GLib's launcher takes the entry and starts it.
  EXPECT_EQ(RunCommand("gio launch '" + EntryFile().string() + "'", output), 0) << output;

  // TryExec now names a file that is gone, and an entry with such a line is to be ignored.
  fs::remove(program);  // uninstalled: no unit, and GLib refuses the entry
  ASSERT_EQ(generate(), 0) << output;
  EXPECT_FALSE(fs::exists(unit));
  EXPECT_NE(RunCommand("gio launch '" + EntryFile().string() + "'", output), 0) << output;
}

// One store serves the whole sequence, so RunAtLogonIsEntered has to follow each change: absent,
// entered by an Ok with the box checked, removed by one with it cleared.
TEST_F(PosixStore, ConfirmingTheDialogEntersAndRemovesTheAutostartEntry) {
  FakeRuntime runtime;
  runtime.exePath = "/home/u/bin/rsitempolino";
  FakeToolkit toolkit;
  auto store = NewStore();
  EXPECT_FALSE(RunAtLogonIsEntered(*store, runtime));
  SafeGlobalsToRegistry(*store, runtime, toolkit, 1);
  ASSERT_TRUE(fs::exists(EntryFile()));
  EXPECT_TRUE(RunAtLogonIsEntered(*store, runtime));
  // The line breaks on both sides make sure that the whole line matches and that TryExec, which
  // ends in the same letters, does not.
  EXPECT_NE(ReadText(EntryFile()).find("\nExec=\"/home/u/bin/rsitempolino\"\n"), std::string::npos);
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate '" + EntryFile().string() + "'", output), 0) << output;
  SafeGlobalsToRegistry(*store, runtime, toolkit, 0);
  EXPECT_FALSE(fs::exists(EntryFile()));
  EXPECT_FALSE(RunAtLogonIsEntered(*store, runtime));
  EXPECT_TRUE(toolkit.boxes.empty());
}

// "Run on system startup" as the desktop sees the entry: what the box shows
// when the dialog opens, and what an Ok then leaves in the autostart folder.
TEST_F(PosixStore, TheStartupBoxShowsTheEntryAsTheDesktopSeesItAndOkLeavesOneInForce) {
  const std::string ours = "/home/u/bin/rsitempolino";
  const std::string inForce = AutostartEntryText("RSITempolino", ours);
  std::string disabled = inForce;
  // 12 is the length of "enabled=true", the piece being replaced.
  disabled.replace(disabled.find("enabled=true"), 12, "enabled=false");
  // With a saved store the box follows the entry: a hidden one shows 0, and an Ok without touching
  // the box removes it. With a fresh store the box shows 1 even when there is no entry or a hidden
  // one, and the same Ok writes one that is in force.
  const struct Case {
    const char* what;
    bool savedBefore;                  // the dialog was confirmed before
    std::optional<std::string> entry;  // the file at the entry's place
    int shown;                         // the box when the dialog opens
    int confirmed;                     // the box at Ok (-1: as shown)
    bool inForceAfter;                 // an entry of ours in force after Ok
  } cases[] = {
      {"ours", true, inForce, 1, -1, true},
      {"hidden", true, inForce + "Hidden=true\n", 0, -1, false},
      {"hidden, then checked", true, inForce + "Hidden=true\n", 0, 1, true},
      {"disabled", true, disabled, 0, -1, false},
      {"disabled, then checked", true, disabled, 0, 1, true},
      {"another program", true, AutostartEntryText("RSITempolino", "/usr/bin/other"), 0, -1, false},
      {"garbage", true, std::string("\x7f\x01 not a desktop entry\n"), 0, -1, false},
      {"no Exec line", true, std::string("[Desktop Entry]\nType=Application\n"), 0, -1, false},
      {"none", true, std::nullopt, 0, -1, false},
      {"ours, then cleared", true, inForce, 1, 0, false},
      {"fresh store, none", false, std::nullopt, 1, -1, true},
      {"fresh store, hidden", false, inForce + "Hidden=true\n", 1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(config);
    fs::create_directories(config / "autostart");
    FakeRuntime runtime;
    runtime.exePath = ours;
    FakeToolkit toolkit;
    ResetGlobals();
    SetDefaultSettings();
    if (c.savedBefore) {
      // Confirmed before, with the box cleared: the store holds the settings.
      SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 0);
    }
    // Has to come after the save above, which clears the box and would remove the entry.
    if (c.entry) WriteText(EntryFile(), *c.entry);
    auto store = NewStore();
    const int shown = StartupBoxChecked(*store, runtime) ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    modGlobals.g_Message = "Stretch!";  // the Ok changes something else
    SafeGlobalsToRegistry(*store, runtime, toolkit, c.confirmed < 0 ? shown : c.confirmed);
    EXPECT_TRUE(toolkit.boxes.empty());
    int err = 0;
    // Reads the entry directly and not through the store under test, so a mistaken view in that
    // store cannot hide itself.
    const auto path = XdgAutostart((config / "autostart").string()).Read("RSITempolino", err);
    // The path must be ours exactly; an empty result and another program's path both count as not
    // in force.
    EXPECT_EQ(path == std::optional<std::string>(ours), c.inForceAfter);
    if (c.inForceAfter) {
      // The whole entry is written anew, so a Hidden or disabled line from before is gone.
      EXPECT_EQ(ReadText(EntryFile()), inForce);
    } else {
      EXPECT_FALSE(fs::exists(EntryFile())) << "an entry not in force is removed, as the box said";
    }
    // And the next opening shows what is now in force.
    EXPECT_EQ(StartupBoxChecked(*NewStore(), runtime), c.inForceAfter);
  }
}

// Only an absolute XDG_CONFIG_HOME is used; a relative, empty or unset one gives .config under
// HOME.
TEST(XdgConfigHome, AbsoluteVariableOrHomeConfig) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because a later setenv may invalidate what getenv returned. The pointers are
  // used afterwards only to tell whether the variable was set.
  const std::string saved = savedConfig ? savedConfig : "";
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(XdgConfigHome(), "/tmp/cfg");
  ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  EXPECT_EQ(XdgConfigHome(), "/home/someone/.config");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(XdgConfigHome(), "/home/someone/.config");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(XdgConfigHome(), "/home/someone/.config");
  // No else is needed here: the variable was unset for the last check, so one that was not set
  // before is already back as it was.
  if (savedConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
  else ::unsetenv("HOME");
}

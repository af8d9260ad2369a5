// The Linux store on a temporary configuration folder: values survive in the
// file byte for byte, other processes' changes are seen, a damaged file is
// kept and reported, and the Run key is the XDG autostart folder.
#include "adapters/posix/PosixRegistry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "platform/Error.h"
#include "settings/SettingsStore.h"
#include "unit/SettingsFields.h"

namespace fs = std::filesystem;

namespace {
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";
const char* const kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Output and status of a command.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return ::pclose(pipe);
}

class PosixStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tempolino-store-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    config = name;
    ResetGlobals();
  }
  void TearDown() override { fs::remove_all(config); }

  std::unique_ptr<PosixRegistry> NewStore() {
    return std::make_unique<PosixRegistry>(config.string(),
                                           [this](const std::string& m) { reports.push_back(m); });
  }
  fs::path StoreFile() const { return config / "rsitempolino" / "HKEY_CURRENT_USER.reg"; }
  fs::path EntryFile() const { return config / "autostart" / "RSITempolino.desktop"; }

  static HKEY Create(IRegistry& reg, const std::string& path) {
    HKEY key = 0;
    EXPECT_EQ(reg.RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, 0x2003F, &key, nullptr), 0) << path;
    return key;
  }
  static LONG Open(IRegistry& reg, const std::string& path, HKEY& key) {
    return reg.RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, 0x2003F, &key);
  }
  static LONG Set(IRegistry& reg, HKEY key, const std::string& name, DWORD type,
                  const std::string& data) {
    return reg.RegSetValueExA(key, name, type, reinterpret_cast<const uint8_t*>(data.data()),
                              static_cast<DWORD>(data.size()));
  }
  // The value's type and bytes through a buffer of its exact size; rc otherwise.
  static LONG Get(IRegistry& reg, HKEY key, const std::string& name, DWORD& type,
                  std::string& data) {
    DWORD size = 0;
    if (const LONG rc = reg.RegQueryValueExA(key, name, nullptr, nullptr, &size)) return rc;
    std::vector<uint8_t> buffer(size + 1);
    const LONG rc = reg.RegQueryValueExA(key, name, &type, buffer.data(), &size);
    data.assign(reinterpret_cast<const char*>(buffer.data()), size);
    return rc;
  }

  fs::path config;
  std::vector<std::string> reports;
};
}  // namespace

TEST_F(PosixStore, EveryTypeAndByteStringComesBackFromTheFileInAFreshStore) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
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
  SafeGlobalsToRegistry(*NewStore(), runtime, toolkit, 0);
  EXPECT_EQ(ReadText(StoreFile()),
            "REGEDIT4\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE]\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN]\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
            "\"g_MaximizeBreakScreen\"=\"-1\"\r\n"
            "\"g_TijdTotPauze\"=\"3600\"\r\n"
            "\"g_MicroPauzeTijd\"=\"0\"\r\n"
            "\"g_MinimumPauze\"=\"300\"\r\n"
            "\"g_IgnoreTime\"=\"45\"\r\n"
            "\"g_Message\"=hex(1):42,72,65,61,6b,21\r\n"
            "\r\n");
  ResetGlobals();
  LoadSettings(*NewStore(), runtime);
  EXPECT_EQ(CurrentSettings(), (SettingsFields{3600, 3600, 300, "Break!", 0, 0, 45, true}));
  EXPECT_TRUE(toolkit.boxes.empty());
}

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
  EXPECT_FALSE(fs::exists(config / "rsitempolino"));
  EXPECT_EQ(store->RegCloseKey(key), ERROR_INVALID_HANDLE);
}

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
  EXPECT_EQ(store->RegCreateKeyExA(HKEY_CURRENT_USER, "software\\vorn", 0, 0x2003F, &again,
                                   &disposition), 0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_NE(ReadText(StoreFile()).find("[HKEY_CURRENT_USER\\Software\\Vorn\\OSKAVELDER]\r\n"
                                       "\"G_Message\"=hex(1):48,6f\r\n"),
            std::string::npos);
}

TEST_F(PosixStore, ChangesByAnotherProcessAreSeenAndKept) {
  auto first = NewStore();
  auto second = NewStore();
  HKEY a = Create(*first, kKey);
  EXPECT_EQ(Set(*first, a, "g_TijdTotPauze", REG_SZ, std::string("1200\0", 5)), 0);
  DWORD type;
  std::string data;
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
  EXPECT_EQ(first->RegDeleteValueA(a, "g_TijdTotPauze"), 2);
  auto third = NewStore();
  HKEY c = 0;
  ASSERT_EQ(Open(*third, kKey, c), 0);
  EXPECT_EQ(Get(*third, c, "g_Message", type, data), 0);
  EXPECT_EQ(Get(*third, c, "g_TijdTotPauze", type, data), 2);
  // The file replaced by hand with an older version is read again too.
  WriteText(StoreFile(), "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n\"g_Message\"=\"Hand\"\n");
  EXPECT_EQ(Get(*first, a, "g_Message", type, data), 0);
  EXPECT_EQ(data, std::string("Hand\0", 5));
}

TEST_F(PosixStore, ADamagedFileIsReportedNotReadAndKeptBeforeANewStoreIsWritten) {
  const std::string garbage = "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n\"g_TijdTotPauze\"=hex:zz\n";
  WriteText(StoreFile(), garbage);
  auto store = NewStore();
  HKEY key = 0;
  const LONG rc = Open(*store, kKey, key);
  EXPECT_NE(rc, 0);
  EXPECT_NE(rc, 2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "The settings store " + StoreFile().string() +
                            " cannot be read (line 3: bad hex bytes). It is left as it is and "
                            "its settings are not used.");
  // Loading fails as for a key that cannot be opened; nothing is written.
  std::string failure;
  try {
    LoadSettings(*store, *std::make_unique<FakeRuntime>());
  } catch (const VbError& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, "Type mismatch");
  EXPECT_EQ(CurrentSettings(), SettingsFields{});
  EXPECT_EQ(reports.size(), 1u);  // said once for one damaged file
  EXPECT_EQ(ReadText(StoreFile()), garbage);
  EXPECT_FALSE(fs::exists(StoreFile().string() + ".damaged"));

  // The first change keeps the damaged file, says so, and starts anew.
  key = Create(*store, kKey);
  EXPECT_EQ(Set(*store, key, "g_Message", REG_SZ, "Hi"), 0);
  EXPECT_EQ(ReadText(StoreFile().string() + ".damaged"), garbage);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], "The settings store " + StoreFile().string() +
                            " could not be read and has been kept as " + StoreFile().string() +
                            ".damaged. A new settings store is started.");
  DWORD type;
  std::string data;
  auto fresh = NewStore();
  ASSERT_EQ(Open(*fresh, kKey, key), 0);
  EXPECT_EQ(Get(*fresh, key, "g_Message", type, data), 0);
  EXPECT_EQ(data, "Hi");

  // A second damaged file does not replace the first one kept.
  WriteText(StoreFile(), "not a store");
  EXPECT_NE(Open(*fresh, kKey, key), 0);
  Create(*fresh, kKey);
  EXPECT_EQ(ReadText(StoreFile().string() + ".damaged"), garbage);
  EXPECT_EQ(ReadText(StoreFile().string() + ".damaged.2"), "not a store");
}

TEST_F(PosixStore, AWriteThatCannotBeDoneChangesNothing) {
  WriteText(config / "rsitempolino", "a file where the store's folder should be");
  auto store = NewStore();
  HKEY key = 0;
  const LONG rc = store->RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, 0x2003F, &key, nullptr);
  EXPECT_NE(rc, 0);
  EXPECT_EQ(Open(*store, kKey, key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadText(config / "rsitempolino"), "a file where the store's folder should be");
}

TEST_F(PosixStore, TheRunKeyIsTheAutostartFolder) {
  const std::string path = "/opt/my apps/rsi\"tempo\\lino $x `y` 100%";
  auto store = NewStore();
  HKEY run = 0;
  ASSERT_EQ(Open(*store, kRun, run), 0);
  EXPECT_EQ(Set(*store, run, "RSITempolino", REG_SZ, path + '\0'), 0);
  EXPECT_EQ(ReadText(EntryFile()),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=RSI Tempolino\n"
            "Exec=\"/opt/my apps/rsi\\\\\"tempo\\\\\\\\lino \\\\$x \\\\`y\\\\` 100%%\"\n"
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
  EXPECT_EQ(data, path + '\0');
  EXPECT_FALSE(fs::exists(StoreFile()));  // the Run key is not in the store file

  EXPECT_EQ(other->RegDeleteValueA(run2, "RSITempolino"), 0);
  EXPECT_FALSE(fs::exists(EntryFile()));
  EXPECT_EQ(Get(*store, run, "RSITempolino", type, data), 2);
  EXPECT_EQ(store->RegDeleteValueA(run, "RSITempolino"), 2);
  HKEY sub = 0;
  EXPECT_EQ(store->RegCreateKeyExA(run, "sub", 0, 0x2003F, &sub, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Set(*store, run, "../evil", REG_SZ, std::string("/x\0", 3)), ERROR_INVALID_PARAMETER);
}

TEST_F(PosixStore, ConfirmingTheDialogEntersAndRemovesTheAutostartEntry) {
  FakeRuntime runtime;
  runtime.exePath = "/home/u/bin/rsitempolino";
  FakeToolkit toolkit;
  auto store = NewStore();
  SafeGlobalsToRegistry(*store, runtime, toolkit, 1);
  ASSERT_TRUE(fs::exists(EntryFile()));
  EXPECT_NE(ReadText(EntryFile()).find("\nExec=\"/home/u/bin/rsitempolino\"\n"), std::string::npos);
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate '" + EntryFile().string() + "'", output), 0) << output;
  SafeGlobalsToRegistry(*store, runtime, toolkit, 0);
  EXPECT_FALSE(fs::exists(EntryFile()));
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST(XdgConfigHome, AbsoluteVariableOrHomeConfig) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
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
  if (savedConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
  else ::unsetenv("HOME");
}

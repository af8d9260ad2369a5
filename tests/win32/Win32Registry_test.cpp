// The registry adapter against the real per-user registry of the test's
// Wine prefix (or Windows): values of every type, the return codes the
// settings store relies on, the settings key and the Run value.
#include "adapters/win32/Win32Registry.h"
#include "adapters/win32/Win32Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adapters/win32/WindowsRunCommand.h"
#include "adapters/win32/native/NativeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "settings/SettingsStore.h"

namespace {

// Scratch key for the fixture. The whole tree below it is deleted before and after each test, so a
// test can write there freely but can leave nothing for the next one.
constexpr const char* kTestRoot = "SOFTWARE\\RSITempolinoTests";
constexpr const char* kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The key the settings store itself writes to, not a scratch key. The fixture does not clean it,
// so the tests that save settings delete the tree at their start and end.
constexpr const char* kSettings = "SOFTWARE\\VORN\\Oskavelder";
constexpr const char* kApproved =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Takes the string's full length, embedded NULs included, and adds no terminator. Registry text is
// stored with its NUL, so callers put one into the string themselves.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Gives each test an open, freshly created scratch key, with the disposition that its creation
// reported.
class Win32RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that was cut short may have left the key behind. Without this the create call below
    // would open the old key, and the check for REG_CREATED_NEW_KEY would fail.
    native::DeleteTree(HKEY_CURRENT_USER, kTestRoot);
    ASSERT_EQ(registry.RegCreateKeyExA(HKEY_CURRENT_USER, kTestRoot, REG_OPTION_NON_VOLATILE,
                                       KEY_READ_WRITE_LINK, &key, &disposition),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle is closed before its key is deleted.
    registry.RegCloseKey(key);
    native::DeleteTree(HKEY_CURRENT_USER, kTestRoot);
  }

  // The value as stored: its type and bytes.
  std::pair<DWORD, std::vector<std::uint8_t>> Read(HKEY k, const std::string& name) {
    // Asks twice: without a buffer for the size, then with a buffer of that size for the bytes.
    // The size goes in as the room available and comes back as the bytes stored, hence the final
    // resize.
    DWORD type = 0, size = 0;
    EXPECT_EQ(registry.RegQueryValueExA(k, name, &type, nullptr, &size), ERROR_SUCCESS) << name;
    std::vector<std::uint8_t> data(size);
    EXPECT_EQ(registry.RegQueryValueExA(k, name, &type, data.data(), &size), ERROR_SUCCESS);
    data.resize(size);
    return {type, data};
  }

  Win32Registry registry;
  HKEY key = 0;
  DWORD disposition = 0;
};

TEST_F(Win32RegistryTest, EveryTypeRoundTrips) {
  // Set by the create call in SetUp, after the old tree was deleted.
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // The length is given because a constructor taking only the pointer would stop at the first NUL
  // and keep "one". Nine bytes are two words of three letters, a NUL after each, and the NUL that
  // ends the list.
  const std::string multi("one\0two\0\0", 9);
  // The explicit lengths count the terminator: "Break!" is 6 characters and 7 bytes. The
  // expandable text must come back with %TEMP% unexpanded, and the dword bytes 2C 01 00 00 are
  // 300, lowest byte first. The empty cases differ: "none" has no bytes at all, "empty sz" has a
  // lone NUL.
  const struct {
    const char* name;
    DWORD type;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"sz", REG_SZ, Bytes(std::string("Break!\0", 7))},
      {"expand", REG_EXPAND_SZ, Bytes(std::string("%TEMP%\\x\0", 9))},
      {"binary", REG_BINARY, {0x00, 0xFF, 0x10, 0x80}},
      {"dword", REG_DWORD, {0x2C, 0x01, 0x00, 0x00}},
      {"multi", REG_MULTI_SZ, Bytes(multi)},
      {"none", REG_NONE, {}},
      {"empty sz", REG_SZ, Bytes(std::string("\0", 1))},
  };
  // All values are written before the first is read, so a write that disturbed an earlier value
  // would show up in the second loop.
  for (const auto& c : cases) {
    ASSERT_EQ(registry.RegSetValueExA(key, c.name, c.type, c.bytes.data(),
                                      static_cast<DWORD>(c.bytes.size())),
              ERROR_SUCCESS)
        << c.name;
  }
  for (const auto& c : cases) {
    const auto [type, bytes] = Read(key, c.name);
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
  // Names compare without regard to case.
  EXPECT_EQ(Read(key, "SZ").second, cases[0].bytes);
}

TEST_F(Win32RegistryTest, ReturnCodesPassThrough) {
  HKEY other = 0;
  // Opening must not create the key: a missing one is reported as not found.
  EXPECT_EQ(registry.RegOpenKeyExA(HKEY_CURRENT_USER, std::string(kTestRoot) + "\\missing", 0,
                                   KEY_READ_WRITE_LINK, &other),
            ERROR_FILE_NOT_FOUND);
  DWORD type = 0, size = 0;
  EXPECT_EQ(registry.RegQueryValueExA(key, "absent", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry.RegDeleteValueA(key, "absent"), ERROR_FILE_NOT_FOUND);

  const std::string text = "0123456789";
  // 11 is the ten digits plus the NUL that c_str() supplies.
  ASSERT_EQ(registry.RegSetValueExA(key, "text", REG_SZ,
                                    reinterpret_cast<const std::uint8_t*>(text.c_str()), 11),
            ERROR_SUCCESS);
  // Without a buffer: 0 and the size; a short buffer: 234 and the size needed.
  size = 0;
  EXPECT_EQ(registry.RegQueryValueExA(key, "text", nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 11u);
  std::uint8_t small[4] = {};
  // The size goes in as the 4 bytes available and must come back as the 11 needed, so a caller can
  // retry with a larger buffer.
  size = sizeof small;
  EXPECT_EQ(registry.RegQueryValueExA(key, "text", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 11u);
  // A value deleted is gone; the key opened again sees the same values.
  EXPECT_EQ(registry.RegDeleteValueA(key, "text"), ERROR_SUCCESS);
  EXPECT_EQ(registry.RegQueryValueExA(key, "text", nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
  // The trailing backslash must still name the same key.
  ASSERT_EQ(registry.RegOpenKeyExA(HKEY_CURRENT_USER, std::string(kTestRoot) + "\\", 0,
                                   KEY_READ_WRITE_LINK, &other),
            ERROR_SUCCESS);
  EXPECT_EQ(registry.RegCloseKey(other), ERROR_SUCCESS);
  // Creating an existing key opens it.
  ASSERT_EQ(registry.RegCreateKeyExA(HKEY_CURRENT_USER, kTestRoot, 0, KEY_READ_WRITE_LINK, &other,
                                     &disposition),
            ERROR_SUCCESS);
  // The same variable held REG_CREATED_NEW_KEY after SetUp, so this shows that the second create
  // call reported anew.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  registry.RegCloseKey(other);
}

// The settings store on the real registry: the six values written as text,
// read back at the next start, and the Run value entered and removed.
TEST_F(Win32RegistryTest, SettingsAndRunValue) {
  native::DeleteTree(HKEY_CURRENT_USER, kSettings);
  FakeRuntime runtime;
  runtime.separator = "\\";
  // The folder contains a space, so the expected command further down is in quotes.
  runtime.runCommand = WindowsRunCommand("C:\\Program Files\\RSI Tempolino", "rsitempolino");
  FakeToolkit toolkit;
  ResetGlobals();
  modGlobals.g_TijdTotPauze = 1800;
  modGlobals.g_MinimumPauze = 120;
  modGlobals.g_Message = "Rust";
  modGlobals.g_MicroPauzeTijd = 0;
  modGlobals.g_IgnoreTime = 60;
  modGlobals.g_MaximizeBreakScreen = false;
  // The last argument is the state of the startup box: 1 enters the Run value, 0 (used at the end
  // of this test) removes it.
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  EXPECT_TRUE(toolkit.boxes.empty());

  HKEY run = 0;
  ASSERT_EQ(registry.RegOpenKeyExA(HKEY_CURRENT_USER, kRun, 0, KEY_READ_WRITE_LINK, &run),
            ERROR_SUCCESS);
  const auto [type, bytes] = Read(run, "RSITempolino");
  EXPECT_EQ(type, REG_SZ);
  const std::string command(bytes.begin(), bytes.end());
  // The stored bytes include the terminating NUL, which would make a plain string comparison fail.
  // Comparing through c_str() stops at that NUL.
  EXPECT_EQ(command.c_str(), std::string("\"C:\\Program Files\\RSI Tempolino\\rsitempolino.exe\""));

  HKEY settings = 0;
  ASSERT_EQ(registry.RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_READ_WRITE_LINK, &settings),
            ERROR_SUCCESS);
  const auto [t2, work] = Read(settings, "g_TijdTotPauze");
  EXPECT_EQ(t2, REG_SZ);
  EXPECT_EQ(std::string(work.begin(), work.end()).c_str(), std::string("1800"));
  registry.RegCloseKey(settings);

  // Clears the values set above, so the checks below see what LoadSettings brings back from the
  // registry.
  ResetGlobals();
  LoadSettings(registry, runtime);
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 1800);
  // This test never sets the countdown itself. After loading it equals the work time just read.
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 1800);
  EXPECT_EQ(modGlobals.g_MinimumPauze, 120);
  EXPECT_EQ(modGlobals.g_Message, "Rust");
  EXPECT_EQ(modGlobals.g_MicroPauzeTijd, 0);
  EXPECT_EQ(modGlobals.g_IgnoreTime, 60);
  EXPECT_FALSE(modGlobals.g_MaximizeBreakScreen);

  SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
  // The handle opened before the removal is still valid and must see the value gone.
  EXPECT_EQ(registry.RegQueryValueExA(run, "RSITempolino", nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
  registry.RegCloseKey(run);
  native::DeleteTree(HKEY_CURRENT_USER, kSettings);
}

// "Run on system startup" as Windows sees the Run value: what the box shows
// when the dialog opens, and what an Ok then leaves in the registry. The
// Task Manager switches an entry off with an odd first byte in the
// StartupApproved value of the same name.
TEST_F(Win32RegistryTest, TheStartupBoxShowsTheRunValueAsWindowsSeesIt) {
  // The real runtime, so the command is the path of this test program and not an invented one.
  Win32Runtime runtime;
  const std::string ours = runtime.RunAtLogonCommand();
  std::string otherCase = ours;
  // Changes only the letters a to z, which gives the same path in another spelling.
  for (char& c : otherCase)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // 3 is odd and so means off, while the 2 below is even and leaves the entry on.
  const std::vector<std::uint8_t> off{3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<std::uint8_t> on{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  struct Value {
    DWORD type;
    std::vector<std::uint8_t> data;
  };
  const auto text = [](const std::string& s) { return Value{REG_SZ, Bytes(s + '\0')}; };
  // One row is one opening of the dialog: whether settings were saved before, the Run and approval
  // values found, the box shown, the box confirmed with Ok, and whether the entry then works. In
  // "switched off, then checked" the box shows 0, the user confirms 1, and the entry must be in
  // force again. With a fresh store the box shows 1 even without a Run value, since no choice was
  // saved yet.
  const struct Case {
    const char* what;
    bool savedBefore;
    std::optional<Value> run;
    std::optional<std::vector<std::uint8_t>> approval;
    int shown;
    int confirmed;  // -1: as shown
    bool inForceAfter;
  } cases[] = {
      {"ours", true, text(ours), std::nullopt, 1, -1, true},
      {"ours, in other letters and quotes", true, text("\"" + otherCase + "\""), std::nullopt, 1,
       -1, true},
      {"ours, switched on in the Task Manager", true, text(ours), on, 1, -1, true},
      {"switched off", true, text(ours), off, 0, -1, false},
      {"switched off, then checked", true, text(ours), off, 0, 1, true},
      {"another program", true, text("C:\\Other\\other.exe"), std::nullopt, 0, -1, false},
      {"garbage", true, Value{REG_BINARY, {1, 2, 3}}, std::nullopt, 0, -1, false},
      {"none", true, std::nullopt, std::nullopt, 0, -1, false},
      {"ours, then cleared", true, text(ours), std::nullopt, 1, 0, false},
      {"fresh store, none", false, std::nullopt, std::nullopt, 1, -1, true},
      {"fresh store, switched off", false, text(ours), off, 1, -1, true},
  };
  FakeToolkit toolkit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts without saved settings or approval values, so no row depends on the one
    // before it.
    native::DeleteTree(HKEY_CURRENT_USER, kSettings);
    native::DeleteTree(HKEY_CURRENT_USER, kApproved);
    ResetGlobals();
    modGlobals.g_TijdTotPauze = 3600;
    modGlobals.g_MinimumPauze = 300;
    modGlobals.g_IgnoreTime = 30;
    // Must come before the Run value is planted below, because saving with 0 removes that value.
    // It leaves a store that has been saved but has no startup entry.
    if (c.savedBefore) SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
    HKEY run = 0, approved = 0;
    ASSERT_EQ(registry.RegCreateKeyExA(HKEY_CURRENT_USER, kRun, 0, KEY_READ_WRITE_LINK, &run,
                                       nullptr), ERROR_SUCCESS);
    // The result is ignored because the value may well be absent.
    registry.RegDeleteValueA(run, "RSITempolino");
    // Written directly and not through the settings store, as another program could have left it.
    if (c.run)
      registry.RegSetValueExA(run, "RSITempolino", c.run->type, c.run->data.data(),
                              static_cast<DWORD>(c.run->data.size()));
    if (c.approval) {
      ASSERT_EQ(registry.RegCreateKeyExA(HKEY_CURRENT_USER, kApproved, 0, KEY_READ_WRITE_LINK,
                                         &approved, nullptr), ERROR_SUCCESS);
      registry.RegSetValueExA(approved, "RSITempolino", REG_BINARY, c.approval->data(),
                              static_cast<DWORD>(c.approval->size()));
      registry.RegCloseKey(approved);
    }
    const int shown = StartupBoxChecked(registry, runtime) ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    // A plain Ok hands back what was shown, so opening the dialog and confirming it must not
    // change whether the program starts.
    SafeGlobalsToRegistry(registry, runtime, toolkit, c.confirmed < 0 ? shown : c.confirmed);
    EXPECT_EQ(RunAtLogonIsEntered(registry, runtime), c.inForceAfter);
    // An entry not in force must be gone altogether, not just disabled. This also covers the rows
    // where the value held garbage or another program's command.
    if (!c.inForceAfter)
      EXPECT_EQ(registry.RegQueryValueExA(run, "RSITempolino", nullptr, nullptr, nullptr),
                ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(StartupBoxChecked(registry, runtime), c.inForceAfter) << "at the next opening";
    registry.RegCloseKey(run);
  }
  // The toolkit is shared by all rows, so this covers every save made in the loop.
  EXPECT_TRUE(toolkit.boxes.empty());
  // The last row leaves a Run value that would start this test program at the next logon, so it is
  // removed here.
  HKEY run = 0;
  registry.RegOpenKeyExA(HKEY_CURRENT_USER, kRun, 0, KEY_READ_WRITE_LINK, &run);
  registry.RegDeleteValueA(run, "RSITempolino");
  registry.RegCloseKey(run);
  native::DeleteTree(HKEY_CURRENT_USER, kSettings);
  native::DeleteTree(HKEY_CURRENT_USER, kApproved);
}

}  // namespace

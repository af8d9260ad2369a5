// LoadSettings from the registry: defaults, bounds, byte layouts, failures.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "platform/Failure.h"
#include "settings/SettingsStore.h"
#include "unit/SettingsFields.h"

namespace {
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";

// Holds the raw bytes as stored, so a row can leave out the closing NUL or place one in the
// middle.
struct Val {
  const char* name;
  DWORD type;
  std::string data;
};
// A REG_SZ as the program writes numbers: the text and one NUL.
Val Sz(const char* name, const std::string& text) { return {name, REG_SZ, text + '\0'}; }
// Lowest byte first, as a REG_DWORD is laid out: 300 is 0x12C and becomes 2C 01 00 00.
Val Dword(const char* name, uint32_t v) {
  return {name, REG_DWORD, std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}};
}

// Starts from the defaults so that a row names only the fields it expects to differ. A lambda
// without captures converts to the plain function pointer taken here.
SettingsFields With(void (*change)(SettingsFields&)) {
  SettingsFields s = kDefaultSettings;
  change(s);
  return s;
}

// Missing makes the open report that there is no such key, which leads to the defaults. Unopenable
// is a key that exists but denies access, which leads to a failure instead.
enum class KeyState { Missing, Present, Unopenable };

struct Row {
  const char* label;
  KeyState key;
  std::vector<Val> values;
  // Left as {} in rows that fail on the first value read, which means the zero and empty state
  // after ResetGlobals.
  SettingsFields expected;
  // Empty means that the load must succeed.
  std::string failure = "";
};

class LoadFromRegistry : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  // Loads with the row's key and values; returns the failure's description.
  std::string Load(const Row& row) {
    // One test runs all the rows, so the globals and the registry start afresh each time.
    // Otherwise a value left by one row could satisfy the next.
    ResetGlobals();
    registry = FakeRegistry();
    if (row.key != KeyState::Missing) registry.AddKey(kKey);
    if (row.key == KeyState::Unopenable) registry.FailOpen(kKey, ERROR_ACCESS_DENIED);
    for (const auto& v : row.values) registry.SetValue(kKey, v.name, v.type, v.data);
    // Drops whatever the setup recorded, so the log holds only the calls made by LoadSettings.
    registry.calls.clear();
    try {
      LoadSettings(registry, runtime);
    } catch (const Failure& e) {
      return e.what();
    }
    return "";
  }
  FakeRuntime runtime;  // no settings file
  FakeRegistry registry;
};
}  // namespace

// Out-of-range values are treated differently by field: a work time of 9 falls back to 3600, a
// minimum break of 9 is raised to 10, and an ignore time outside 30 to 600 becomes 30. Halves
// round to the even number, so 12.5 gives 12 and 13.5 gives 14. Text such as "abc" converts to 0
// and then meets the same bounds.
TEST_F(LoadFromRegistry, Table) {
  const KeyState P = KeyState::Present;
  // Exactly fills the read buffer. One byte more makes the value read as empty, which for the work
  // time means 0 and so the default of 3600.
  const std::string kilobyte(1024, 'x');
  // The flag is read first and its conversion is strict, so a bad flag stops the load before any
  // other field is set. A later overflow keeps what came before it: a bad minimum break leaves the
  // work time at 3600 but the message empty. Among the REG_DWORD values, 0xFFFF comes out as -1
  // while 0x10000 stays 65536.
  const Row rows[] = {
      {"no key", KeyState::Missing, {}, kDefaultSettings},
      {"empty key", P, {}, kDefaultSettings},
      {"work time 9", P, {Sz("g_TijdTotPauze", "9")}, kDefaultSettings},
      {"work time 10", P, {Sz("g_TijdTotPauze", "10")},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 10; })},
      {"work time 1200", P, {Sz("g_TijdTotPauze", "1200")},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 1200; })},
      {"work time abc", P, {Sz("g_TijdTotPauze", "abc")}, kDefaultSettings},
      {"work time 12.5", P, {Sz("g_TijdTotPauze", "12.5")},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 12; })},
      {"work time 13.5", P, {Sz("g_TijdTotPauze", "13.5")},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 14; })},
      {"minimum 9", P, {Sz("g_MinimumPauze", "9")},
       With([](SettingsFields& s) { s.minimumPauze = 10; })},
      {"minimum 10", P, {Sz("g_MinimumPauze", "10")},
       With([](SettingsFields& s) { s.minimumPauze = 10; })},
      {"ignore 29", P, {Sz("g_IgnoreTime", "29")}, kDefaultSettings},
      {"ignore 30", P, {Sz("g_IgnoreTime", "30")}, kDefaultSettings},
      {"ignore 600", P, {Sz("g_IgnoreTime", "600")},
       With([](SettingsFields& s) { s.ignoreTime = 600; })},
      {"ignore 601", P, {Sz("g_IgnoreTime", "601")}, kDefaultSettings},
      {"microbreak -5", P, {Sz("g_MicroPauzeTijd", "-5")},
       With([](SettingsFields& s) { s.microPauzeTijd = s.secondsToMicroBreak = -5; })},
      {"flag -1", P, {Sz("g_MaximizeBreakScreen", "-1")}, kDefaultSettings},
      {"flag 1", P, {Sz("g_MaximizeBreakScreen", "1")}, kDefaultSettings},
      {"flag 0", P, {Sz("g_MaximizeBreakScreen", "0")},
       With([](SettingsFields& s) { s.maximize = false; })},
      {"message as written, no NUL", P, {{"g_Message", REG_SZ, "Pauze!"}},
       With([](SettingsFields& s) { s.message = "Pauze!"; })},
      {"names without case", P, {Sz("G_TIJDTOTPAUZE", "1200")},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 1200; })},
      // empty values still go through the conversion and the bounds
      {"empty values", P,
       {{"g_TijdTotPauze", REG_SZ, ""}, {"g_MinimumPauze", REG_SZ, ""},
        {"g_IgnoreTime", REG_SZ, ""}, {"g_Message", REG_SZ, ""}, {"g_MicroPauzeTijd", REG_SZ, ""}},
       {3600, 3600, 10, "", 0, 0, 30, true}},
      {"empty flag", P, {{"g_MaximizeBreakScreen", REG_SZ, ""}}, {}, "not a number"},
      {"flag not a number", P, {Sz("g_MaximizeBreakScreen", "yes"), Sz("g_TijdTotPauze", "99")},
       {}, "not a number"},
      // data past a NUL is not read
      {"data past a NUL", P,
       {{"g_TijdTotPauze", REG_SZ, std::string("1200\0" "99", 7)},
        {"g_Message", REG_SZ, std::string("Hi\0there", 8)}},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 1200; s.message = "Hi"; })},
      // other types
      {"REG_DWORD values", P,
       {Dword("g_MaximizeBreakScreen", 0), Dword("g_TijdTotPauze", 300), Dword("g_IgnoreTime", 600),
        Dword("g_MicroPauzeTijd", 0xFFFF), Dword("g_MinimumPauze", 0x10000)},
       {300, 300, 65536, "Break!", -1, -1, 600, false}},
      {"REG_EXPAND_SZ is text", P, {{"g_TijdTotPauze", REG_EXPAND_SZ, std::string("1200\0", 5)}},
       With([](SettingsFields& s) { s.tijdTotPauze = s.secondsToBreak = 1200; })},
      {"REG_BINARY reads empty", P,
       {{"g_TijdTotPauze", REG_BINARY, "1200"}, {"g_Message", REG_BINARY, "Hi"}},
       With([](SettingsFields& s) { s.message = ""; })},
      // the 1024-byte buffer
      {"1024 bytes without NUL", P, {{"g_Message", REG_SZ, kilobyte}},
       With([](SettingsFields& s) { s.message = std::string(1024, 'x'); })},
      {"1025 bytes read empty", P,
       {{"g_Message", REG_SZ, kilobyte + "x"}, {"g_TijdTotPauze", REG_SZ, "1200" + kilobyte}},
       With([](SettingsFields& s) { s.message = ""; })},
      // failures leave the later fields at their start values
      {"unopenable key", KeyState::Unopenable, {Sz("g_MaximizeBreakScreen", "-1")}, {},
       "not a number"},
      {"overflowing minimum break", P, {Sz("g_MinimumPauze", "99999999999")},
       {3600, 3600, 0, "", 0, 0, 0, true}, "the number is out of range"},
      {"overflowing microbreak", P, {Sz("g_MicroPauzeTijd", "&h100000000")},
       {3600, 3600, 300, "Break!", 0, 0, 30, true}, "the number is out of range"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Load(row), row.failure) << row.label;
    EXPECT_EQ(CurrentSettings(), row.expected) << row.label;
    // Checked for failing rows too, since a handle must also be closed when a conversion throws.
    EXPECT_EQ(registry.OpenHandles(), 0u) << row.label;
  }
}

// The values are added in another order than they are read, and g_MinimumPauze is left out to show
// what a missing value does.
TEST_F(LoadFromRegistry, ProbesThenReadsEachValueInTableOrder) {
  Load({"all six", KeyState::Present,
        {Sz("g_MicroPauzeTijd", "0"), Sz("g_MaximizeBreakScreen", "0"), Sz("g_IgnoreTime", "45"),
         {"g_Message", REG_SZ, "Rust"}, Sz("g_TijdTotPauze", "1800")},
        {}});
  EXPECT_EQ(CurrentSettings(), (SettingsFields{1800, 1800, 300, "Rust", 0, 0, 45, false}));
  std::vector<std::string> expected = {
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder", 0, 0x2003F) = 0 #1)"};
  // Handle #1 is opened first and stays open for the probes. Each value found is then read through
  // a handle of its own, so the five present ones use #2 to #6.
  int handle = 2;
  for (const char* name : {"g_MaximizeBreakScreen", "g_TijdTotPauze", "g_MinimumPauze",
                           "g_IgnoreTime", "g_Message", "g_MicroPauzeTijd"}) {
    const std::string n = name;
    const bool present = n != "g_MinimumPauze";
    // A probe result of 2 means the value does not exist. Its default is used and no second open
    // follows, hence the continue.
    expected.push_back(R"(RegQueryValueExA(#1, ")" + n + "\") = " + (present ? "0" : "2"));
    if (!present) continue;
    const std::string h = "#" + std::to_string(handle++);
    // The path for reading ends in a backslash, unlike the one used for probing.
    expected.push_back(R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder\", 0, 0x2003F) = 0 )" + h);
    expected.push_back("RegQueryValueExA(" + h + ", \"" + n + "\", 1024) = 0");
    expected.push_back("RegCloseKey(" + h + ") = 0");
  }
  expected.push_back("RegCloseKey(#1) = 0");
  EXPECT_EQ(registry.calls, expected);
}

// The open's result decides the path. Code 2 means no key, so the defaults apply without another
// call.
TEST_F(LoadFromRegistry, MissingKeyIsOneOpenAndUnopenableKeyIsNotProbed) {
  Load({"no key", KeyState::Missing, {}, {}});
  EXPECT_EQ(registry.calls, std::vector<std::string>{
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder", 0, 0x2003F) = 2)"});

  // Code 5 is not taken as a missing key, so the load goes straight to reading the flag. That open
  // fails as well, the flag reads as empty text, and its conversion throws, which is why no third
  // open appears. Load returns the failure text, which is not checked here.
  Load({"unopenable", KeyState::Unopenable, {}, {}});
  EXPECT_EQ(registry.calls, (std::vector<std::string>{
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder", 0, 0x2003F) = 5)",
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder\", 0, 0x2003F) = 5)"}));
}

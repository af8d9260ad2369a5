// SafeGlobalsToRegistry: keys made, order of writes, bytes, the log-on entry.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "settings/SettingsStore.h"
#include "unit/SettingsFields.h"

namespace {
const char* const kKey = "SOFTWARE\\VORN\\Oskavelder";
const char* const kRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Runs each save against fakes made anew for every test, so call logs and handle numbers start
// from the beginning. The settings themselves sit in the global modGlobals, which SetUp has to put
// into a known state.
class SaveSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // modGlobals outlives a test, so values left by an earlier one must go before the new ones are
    // set.
    ResetGlobals();
    auto& g = modGlobals;
    g.g_MaximizeBreakScreen = true;
    g.g_TijdTotPauze = 3600;
    // The expected writes below hold no 17: the save stores g_TijdTotPauze but not this field.
    g.g_SecondsToBreak = 17;
    // Negative on purpose, to see the sign kept in the stored text "-5".
    g.g_MicroPauzeTijd = -5;
    g.g_MinimumPauze = 300;
    g.g_IgnoreTime = 30;
    g.g_Message = "Break!";
  }
  // Calls of one kind (the text before "("), in order.
  std::vector<std::string> CallsOf(const std::string& op) const {
    std::vector<std::string> out;
    // The "(" is part of the comparison, so a function whose name merely begins with op is not
    // counted.
    for (const auto& c : registry.calls)
      if (c.compare(0, op.size() + 1, op + "(") == 0) out.push_back(c);
    return out;
  }
  FakeRegistry registry;
  FakeRuntime runtime;
  FakeToolkit toolkit;
};
}  // namespace

TEST_F(SaveSettings, CreatesMissingKeysThenWritesSixValuesThenTheLogOnEntry) {
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  // Each value opens and closes the settings key by itself, so this text recurs with a new result
  // and handle, from #5 for the first value to #10 for the sixth.
  const std::string settings = R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\Oskavelder", 0, 0x2003F) = )";
  // A handle number is used up only by a successful open or create; a result of 2 (file not found)
  // carries none. The last argument of RegSetValueExA is the length in bytes: "3600" counts its
  // NUL and gives 5, while g_Message is written without one, so "Break!" gives 6.
  const std::vector<std::string> expected = {
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\", 0, 0x2003F) = 2)",
      R"(RegOpenKeyExA(HKCU, "SOFTWARE", 0, 0x2003F) = 0 #1)",
      R"(RegCreateKeyExA(#1, "VORN\", 0, 0x2003F) = 0 #2)",
      "RegCloseKey(#2) = 0",
      "RegCloseKey(#1) = 0",
      settings + "2",
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN", 0, 0x2003F) = 0 #3)",
      R"(RegCreateKeyExA(#3, "Oskavelder\", 0, 0x2003F) = 0 #4)",
      "RegCloseKey(#4) = 0",
      "RegCloseKey(#3) = 0",
      settings + "0 #5",
      R"(RegSetValueExA(#5, "g_MaximizeBreakScreen", 1, "-1\0", 3) = 0)",
      "RegCloseKey(#5) = 0",
      settings + "0 #6",
      R"(RegSetValueExA(#6, "g_TijdTotPauze", 1, "3600\0", 5) = 0)",
      "RegCloseKey(#6) = 0",
      settings + "0 #7",
      R"(RegSetValueExA(#7, "g_MicroPauzeTijd", 1, "-5\0", 3) = 0)",
      "RegCloseKey(#7) = 0",
      settings + "0 #8",
      R"(RegSetValueExA(#8, "g_MinimumPauze", 1, "300\0", 4) = 0)",
      "RegCloseKey(#8) = 0",
      settings + "0 #9",
      R"(RegSetValueExA(#9, "g_IgnoreTime", 1, "30\0", 3) = 0)",
      "RegCloseKey(#9) = 0",
      settings + "0 #10",
      R"(RegSetValueExA(#10, "g_Message", 1, "Break!", 6) = 0)",
      "RegCloseKey(#10) = 0",
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\Microsoft\Windows\CurrentVersion\Run", 0, 0x2003F) = 0 #11)",
      R"(RegSetValueExA(#11, "RSITempolino", 1, "/opt/rsitempolino/rsitempolino\0", 31) = 0)",
      "RegCloseKey(#11) = 0",
      // An entry switched off in the Task Manager would be switched on: none here.
      R"(RegOpenKeyExA(HKCU, "SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run", 0, 0x2003F) = 2)",
  };
  // Compares the whole log, so an extra, lost or reordered call fails the test.
  EXPECT_EQ(registry.calls, expected);
  EXPECT_TRUE(registry.HasKey("SOFTWARE\\VORN"));
  EXPECT_TRUE(registry.HasKey(kKey));
  EXPECT_EQ(registry.OpenHandles(), 0u);
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(SaveSettings, StoredBytesAndLengths) {
  // The byte strings are built with an explicit length, because a std::string made from a bare
  // literal would end before its NUL. The smallest int32_t is written as a subtraction since
  // 2147483648 does not fit an int; its text has 11 characters, 12 with the NUL.
  const struct {
    bool maximize;
    int32_t tijd;
    std::string message;
    std::string flagBytes, tijdBytes, messageBytes;
  } cases[] = {
      {true, 3600, "Break!", std::string("-1\0", 3), std::string("3600\0", 5), "Break!"},
      {false, -2147483647 - 1, "", std::string("0\0", 2), std::string("-2147483648\0", 12), ""},
      {false, 10, "Pauze \xC3\xA9", std::string("0\0", 2), std::string("10\0", 3), "Pauze \xC3\xA9"},
  };
  // The registry is kept between passes, so the second and third saves must overwrite what is
  // already there.
  for (const auto& c : cases) {
    modGlobals.g_MaximizeBreakScreen = c.maximize;
    modGlobals.g_TijdTotPauze = c.tijd;
    modGlobals.g_Message = c.message;
    // Each save makes seven RegSetValueExA calls, six settings and the log-on entry, which is why
    // the check after the loop finds the second save's g_Message at index 7 + 5.
    SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
    for (const auto& [name, bytes] : {std::pair{"g_MaximizeBreakScreen", c.flagBytes},
                                      {"g_TijdTotPauze", c.tijdBytes}, {"g_Message", c.messageBytes}}) {
      const auto v = registry.Value(kKey, name);
      ASSERT_TRUE(v) << name;
      EXPECT_EQ(v->type, REG_SZ) << name;
      EXPECT_EQ(Printable(v->data), Printable(bytes)) << name;
    }
  }
  // the empty message is a value of length 0 (second save, sixth value)
  EXPECT_NE(CallsOf("RegSetValueExA")[7 + 5].find(R"("g_Message", 1, "", 0) = 0)"), std::string::npos);
}

TEST_F(SaveSettings, ExistingKeysAreOpenedNotCreated) {
  registry.AddKey(kKey);
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  EXPECT_TRUE(CallsOf("RegCreateKeyExA").empty());
  // This first open only finds out whether the parent key exists; its handle is closed at once and
  // the values use later ones.
  EXPECT_EQ(registry.calls[0], R"(RegOpenKeyExA(HKCU, "SOFTWARE\VORN\", 0, 0x2003F) = 0 #1)");
  EXPECT_EQ(registry.calls[1], "RegCloseKey(#1) = 0");
  EXPECT_EQ(registry.OpenHandles(), 0u);
}

TEST_F(SaveSettings, ClearedCheckBoxWritesABlankThenDeletesTheEntry) {
  // The old entry is spelled in lower case because registry value names ignore case: deleting
  // "RSITempolino" must remove it as well.
  for (bool existedBefore : {true, false}) {
    // A fresh registry restarts the handle numbers and lacks the settings keys again, so both
    // passes end with the same handles #11 and #12.
    registry = FakeRegistry();
    if (existedBefore) registry.SetValue(kRun, "rsitempolino", REG_SZ, std::string("/old\0", 5));
    SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
    // The last six calls are the log-on part. The blank is written through a second handle while
    // #11 stays open, so the delete finds a value and returns 0 even when there was no entry
    // before.
    const std::vector<std::string> tail(registry.calls.end() - 6, registry.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
        R"(RegOpenKeyExA(HKCU, "SOFTWARE\Microsoft\Windows\CurrentVersion\Run", 0, 0x2003F) = 0 #11)",
        R"(RegCreateKeyExA(HKCU, "SOFTWARE\Microsoft\Windows\CurrentVersion\Run", 0, 0x2003F) = 0 #12)",
        R"(RegSetValueExA(#12, "RSITempolino", 1, " ", 1) = 0)",
        "RegCloseKey(#12) = 0",
        R"(RegDeleteValueA(#11, "RSITempolino") = 0)",
        "RegCloseKey(#11) = 0"}))
        << existedBefore;
    EXPECT_FALSE(registry.Value(kRun, "RSITempolino")) << existedBefore;
  }
}

TEST_F(SaveSettings, AnyNonZeroCheckBoxStateEntersTheProgram) {
  SafeGlobalsToRegistry(registry, runtime, toolkit, 2);
  const auto v = registry.Value(kRun, "RSITempolino");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->data, std::string("/opt/rsitempolino/rsitempolino\0", 31));
}

TEST_F(SaveSettings, TheLogOnEntryIsThePlatformsCommandUnchanged) {
  // The platform decides the form (on Windows the quoted path); the store
  // writes it as it is, with its terminating NUL.
  runtime.runCommand = "\"C:\\Program Files\\RSI Tempolino\\RSITempolino.exe\"";
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  const auto v = registry.Value(kRun, "RSITempolino");
  ASSERT_TRUE(v);
  // The NUL is added as a string of its own, because one written inside the literal would be
  // dropped in the conversion to std::string.
  EXPECT_EQ(v->data, "\"C:\\Program Files\\RSI Tempolino\\RSITempolino.exe\"" + std::string(1, '\0'));
}

TEST_F(SaveSettings, UnopenableSettingsKeyWritesNothingAndSaysNothing) {
  // The key has to exist, so that the open fails through the refusal set on the next line and not
  // because the key is missing.
  registry.AddKey(kKey);
  registry.FailOpen(kKey, ERROR_ACCESS_DENIED);
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  EXPECT_EQ(CallsOf("RegSetValueExA").size(), 1u);  // only the log-on entry
  EXPECT_FALSE(registry.Value(kKey, "g_TijdTotPauze"));
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_EQ(registry.OpenHandles(), 0u);
}

TEST_F(SaveSettings, AFailureIsShownWithAnOkButtonAndNoIconAndWrittenValuesStay) {
  // The program's path is needed only for the log-on entry, which comes after the six settings. So
  // g_Message is stored by the time this failure occurs, and the Run entry is not.
  runtime.exePathFailure = "no such folder";
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: no such folder");
  EXPECT_EQ(toolkit.boxes[0].style, 0);
  EXPECT_EQ(toolkit.boxes[0].title, "");
  EXPECT_TRUE(registry.Value(kKey, "g_Message"));
  EXPECT_FALSE(registry.Value(kRun, "RSITempolino"));
  // The failure path must close its handles too.
  EXPECT_EQ(registry.OpenHandles(), 0u);
}

TEST_F(SaveSettings, OneConfirmationIsOneChangeOfTheStoreAndWhatItCouldNotWriteIsTold) {
  // Makes only the end of the batch fail: the registry calls themselves succeed, so the one
  // message box comes from closing the batch.
  registry.endFailure = "The settings could not be saved in /x (Read-only file system).";
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  EXPECT_EQ(registry.batchesBegun, 1);
  EXPECT_EQ(registry.batchesEnded, 1);
  EXPECT_EQ(registry.callsInLastBatch, registry.calls.size()) << "every call inside the batch";
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: The settings could "
            "not be saved in /x (Read-only file system).");
  EXPECT_EQ(toolkit.boxes[0].style, 0);
  // The record keeps the settings for this run.
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 3600);

  // A failure inside the steps ends the batch too: both are told.
  runtime.exePathFailure = "no such folder";
  // Drops the box of the first save, so that the count of two belongs to the second save alone.
  toolkit.boxes.clear();
  SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  EXPECT_EQ(registry.batchesEnded, 2);
  // endFailure is still set, so the failed step is told first and the failed end of the batch
  // second.
  ASSERT_EQ(toolkit.boxes.size(), 2u);
  EXPECT_EQ(toolkit.boxes[0].prompt,
            "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: no such folder");
}

TEST_F(SaveSettings, WhatIsSavedLoadsBack) {
  // False and an empty message are the edge values here: they are stored as "0" and as a value of
  // length zero, and both must survive the way back.
  modGlobals.g_MaximizeBreakScreen = false;
  modGlobals.g_Message = "";
  SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
  // Clears the globals between saving and loading, so the expected values cannot simply be left
  // over from SetUp.
  ResetGlobals();
  LoadSettings(registry, runtime);
  // 3600 and -5 each stand twice, though the save writes each of them once, and the 17 from SetUp
  // does not come back.
  EXPECT_EQ(CurrentSettings(), (SettingsFields{3600, 3600, 300, "", -5, -5, 30, false}));
}

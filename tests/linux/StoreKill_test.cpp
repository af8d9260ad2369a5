// The real save of the Linux store killed with SIGKILL at random moments: a
// child process confirms the dialog over and over, alternating between two
// sets of settings, until it is killed. Afterwards the store always parses
// and holds one whole set, and the next start leaves no temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "adapters/posix/PosixRegistry.h"
#include "adapters/posix/XdgAutostart.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "settings/SettingsStore.h"
#include "unit/SettingsFields.h"

namespace fs = std::filesystem;

namespace {

const SettingsFields kOld{3600, 3600, 300, "Old break", 300, 300, 30, true};
const SettingsFields kNew{1800, 1800, 600, "New break", 120, 120, 60, false};

void Apply(const SettingsFields& s) {
  modGlobals.g_TijdTotPauze = s.tijdTotPauze;
  modGlobals.g_SecondsToBreak = s.secondsToBreak;
  modGlobals.g_MinimumPauze = s.minimumPauze;
  modGlobals.g_Message = s.message;
  modGlobals.g_MicroPauzeTijd = s.microPauzeTijd;
  modGlobals.g_SecondsToMicroBreak = s.secondsToMicroBreak;
  modGlobals.g_IgnoreTime = s.ignoreTime;
  modGlobals.g_MaximizeBreakScreen = s.maximize;
}

// The files in folder other than the store and the log-on entry.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name != "HKEY_CURRENT_USER.reg" && name != "RSITempolino.desktop") names.push_back(name);
  }
  return names;
}

}  // namespace

TEST(StoreKill, AKilledSaveLeavesTheOldSetOrTheNewSetAndNoTemporaryFile) {
  char name[] = "/tmp/tempolino-kill-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::string config = name;
  FakeRuntime runtime;
  runtime.exePath = "/usr/bin/rsitempolino";
  {
    FakeToolkit toolkit;
    PosixRegistry first(config, nullptr);
    Apply(kOld);
    SafeGlobalsToRegistry(first, runtime, toolkit, 1);
    ASSERT_TRUE(toolkit.boxes.empty());
  }

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay(0, 15000);  // microseconds
  int mixed = 0, damaged = 0, stale = 0, oldSets = 0, newSets = 0;
  const int tries = 100;
  for (int i = 0; i < tries; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child: a running program whose user confirms the dialog again
      // and again, each time with the other set.
      FakeToolkit toolkit;
      PosixRegistry registry(config, nullptr);
      for (bool next = true;; next = !next) {
        LoadSettings(registry, runtime);
        Apply(next ? kNew : kOld);
        SafeGlobalsToRegistry(registry, runtime, toolkit, next ? 0 : 1);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    stale += !Leftovers(fs::path(config) / "rsitempolino").empty();
    std::vector<std::string> reports;
    PosixRegistry next(config, [&](const std::string& m) { reports.push_back(m); });
    ResetGlobals();
    LoadSettings(next, runtime);
    const SettingsFields loaded = CurrentSettings();
    if (!reports.empty()) ++damaged;
    else if (loaded == kOld) ++oldSets;
    else if (loaded == kNew) ++newSets;
    else ++mixed;
    EXPECT_TRUE(reports.empty()) << "try " << i << ": " << reports[0];
    EXPECT_TRUE(loaded == kOld || loaded == kNew) << "try " << i << ": " << loaded;
    EXPECT_EQ(Leftovers(fs::path(config) / "rsitempolino"), std::vector<std::string>{})
        << "try " << i;
    EXPECT_EQ(Leftovers(fs::path(config) / "autostart"), std::vector<std::string>{})
        << "try " << i;
  }
  std::cout << tries << " kills: " << oldSets << " old sets, " << newSets << " new sets, "
            << mixed << " mixed, " << damaged << " damaged; " << stale
            << " left a temporary file, removed at the next start\n";
  fs::remove_all(config);
}

// The pair of one Ok, the store and the log-on entry, killed at random
// moments: each Ok writes its own number into the break message and its own
// program path into the entry, so that after a kill the two can be told
// apart. The entry may be one Ok ahead of the settings (the kill came
// between the two files), never behind them.
TEST(StoreKill, TheLogOnEntryIsNeverOlderThanTheSettingsBesideIt) {
  char name[] = "/tmp/tempolino-pair-XXXXXX";
  ASSERT_TRUE(::mkdtemp(name));
  const std::string config = name;
  const auto numberOf = [](const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0 ? std::stoi(text.substr(prefix.size())) : -1;
  };
  const auto confirm = [](PosixRegistry& registry, int n) {
    FakeToolkit toolkit;
    FakeRuntime runtime;
    runtime.exePath = "/opt/tempolino-" + std::to_string(n) + "/rsitempolino";
    Apply(kOld);
    modGlobals.g_Message = "Break " + std::to_string(n);
    SafeGlobalsToRegistry(registry, runtime, toolkit, 1);
  };
  {
    PosixRegistry first(config, nullptr);
    confirm(first, 0);
  }
  std::mt19937 random(4321);
  std::uniform_int_distribution<int> delay(0, 15000);  // microseconds
  int settingsAhead = 0, entryAhead = 0, together = 0;
  const int tries = 100;
  int last = 0;
  for (int i = 0; i < tries; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PosixRegistry registry(config, nullptr);
      for (int n = last + 1;; ++n) confirm(registry, n);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    PosixRegistry next(config, nullptr);
    FakeRuntime runtime;
    ResetGlobals();
    LoadSettings(next, runtime);
    const int settings = numberOf(modGlobals.g_Message, "Break ");
    int err = 0;
    const auto path = XdgAutostart(config + "/autostart").Read("RSITempolino", err);
    ASSERT_TRUE(path) << "try " << i << ": no log-on entry";
    const int entry = numberOf(*path, "/opt/tempolino-");
    ASSERT_GE(settings, 0) << "try " << i;
    ASSERT_GE(entry, 0) << "try " << i;
    if (entry == settings) ++together;
    else if (entry == settings + 1) ++entryAhead;
    else ++settingsAhead;
    EXPECT_TRUE(entry == settings || entry == settings + 1)
        << "try " << i << ": settings of Ok " << settings << " beside the entry of Ok " << entry;
    last = settings;  // the next child goes on from the last whole Ok
  }
  std::cout << tries << " kills: " << together << " together, " << entryAhead
            << " with the entry one Ok ahead, " << settingsAhead
            << " with the settings ahead of the entry\n";
  fs::remove_all(config);
}

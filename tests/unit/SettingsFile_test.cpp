/*
 * Checks how a settings file is split into fields, how a field becomes a number, and how
 * LoadSettings applies the result. The first tests call the parser directly on byte strings. The
 * others put a file into the fake runtime, load it, and compare modGlobals with the expected
 * fields. They also check that the registry is left alone whenever the file exists.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "unit/SettingsFields.h"
#include "platform/Failure.h"
#include "settings/SettingsStore.h"

namespace {
// Every field of bytes, then the description of the failure that ends them.
std::vector<std::string> AllFields(const std::string& bytes, std::string& failure) {
  SettingsFileFields file(bytes);
  std::vector<std::string> fields;
  try {
    // Ten is more than any table row holds, so the loop should end by exception. If it does not,
    // failure stays empty and the caller's check fails.
    for (int i = 0; i < 10; ++i) fields.push_back(file.Next());
  } catch (const Failure& e) {
    failure = e.what();
  }
  return fields;
}
}  // namespace

// A comma at the end opens one more, empty field, but a line break at the end does not. An empty
// line in between counts as a field, and text between a closing quote and the next separator is
// dropped.
TEST(SettingsFileFields, Table) {
  const struct {
    const char* bytes;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {}},
      {"a=1200\nb=60\nc=0\n", {"a=1200", "b=60", "c=0"}},
      {"a=1200\r\nb=60\r\nc=0", {"a=1200", "b=60", "c=0"}},
      {"a=1200\rb=60", {"a=1200", "b=60"}},
      {"a=1200,5\nc=0", {"a=1200", "5", "c=0"}},
      {" \t x = 5 \t,  y", {"x = 5", "y"}},
      {"\"a,b\" junk,c\n\"d\"", {"a,b", "c", "d"}},
      {"\"open, to the end", {"open, to the end"}},
      {"1,2,", {"1", "2", ""}},
      {"1\n\n2\n", {"1", "", "2"}},
      {"1\n   ", {"1", ""}},
  };
  for (const auto& c : cases) {
    std::string failure;
    EXPECT_EQ(AllFields(c.bytes, failure), c.fields) << Printable(c.bytes);
    EXPECT_EQ(failure, "the file ends too early") << Printable(c.bytes);
  }
}

TEST(SettingsFileFields, NumberIsTakenAfterTheFirstEqualsSign) {
  EXPECT_EQ(SettingsFileNumber("a=1200"), 1200);
  EXPECT_EQ(SettingsFileNumber("900"), 900);
  EXPECT_EQ(SettingsFileNumber("x="), 0);
  // What follows the first sign is "b=7", which does not start with a number and so gives 0.
  EXPECT_EQ(SettingsFileNumber("a=b=7"), 0);
  EXPECT_EQ(SettingsFileNumber("12=7"), 7);
}

class SettingsFileLoad : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  const std::string path = "/opt/rsitempolino/tempolino.ini";
  FakeRuntime runtime;
  FakeRegistry registry;
};

// Fields count by position and their names are ignored, so in the second row 5 is the minimum
// break and d is never used. The quoted "t=1,5" is one field that yields 1, 2.5 rounds to the even
// 2, and &h12C is hexadecimal for 300.
TEST_F(SettingsFileLoad, FieldsTakenWithoutBoundsAndRegistryUntouched) {
  const struct {
    const char* bytes;
    SettingsFields expected;
  } cases[] = {
      {"a=1200\nb=60\nc=0\n", {1200, 1200, 60, "Break!", 0, 0, 30, false}},
      {"a=1200,5\nc=7\nd=99\n", {1200, 1200, 5, "Break!", 7, 7, 30, false}},
      {"900\nx=\n-3", {900, 900, 0, "Break!", -3, -3, 30, false}},
      {"\"t=1,5\"\n2.5\n&h12C", {1, 1, 2, "Break!", 300, 300, 30, false}},
  };
  for (const auto& c : cases) {
    ResetGlobals();
    registry.calls.clear();
    runtime.files[path] = c.bytes;
    LoadSettings(registry, runtime);
    EXPECT_EQ(CurrentSettings(), c.expected) << Printable(c.bytes);
    EXPECT_TRUE(registry.calls.empty()) << Printable(c.bytes);
  }
}

// All three fields are read before any is stored, so a short file changes nothing. Conversion then
// goes field by field: when the second overflows, the 1200 of the first stays.
TEST_F(SettingsFileLoad, FailuresNameTheFileAndKeepEarlierFields) {
  const SettingsFields none{};
  const struct {
    const char* bytes;
    const char* readFailure;
    std::string failure;
    SettingsFields kept;
  } cases[] = {
      {"a=1200\nb=60\n", nullptr, "the file ends too early: " + path, none},
      {"", nullptr, "the file ends too early: " + path, none},
      {"99999999999\n60\n0", nullptr, "the number is out of range: " + path, none},
      {"a=1200\nb=99999999999\nc=0", nullptr, "the number is out of range: " + path, {1200, 1200, 0, ""}},
      {"a=1200\nb=60\nc=&h100000000", nullptr, "the number is out of range: " + path, {1200, 1200, 60, "Break!"}},
      {"", "no permission to read the file: /opt/rsitempolino/tempolino.ini",
       "no permission to read the file: /opt/rsitempolino/tempolino.ini", none},
  };
  for (const auto& c : cases) {
    ResetGlobals();
    runtime.files[path] = c.bytes;
    // Cleared for each row so that one row's read failure cannot reach the next.
    runtime.readFailures.clear();
    if (c.readFailure) runtime.readFailures[path] = c.readFailure;
    std::string failure;
    try {
      LoadSettings(registry, runtime);
    } catch (const Failure& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, c.failure) << Printable(c.bytes);
    EXPECT_EQ(CurrentSettings(), c.kept) << Printable(c.bytes);
  }
  EXPECT_TRUE(registry.calls.empty());
}

TEST_F(SettingsFileLoad, PathIsTheExecutablesFolderAndNameWithoutAFileTheRegistryIsUsed) {
  runtime.appPath = "/home/u/my apps";
  runtime.files["/opt/rsitempolino/tempolino.ini"] = "1\n2\n3";
  runtime.files["/home/u/my apps/Tempolino.ini"] = "1\n2\n3";  // names match exactly
  LoadSettings(registry, runtime);
  EXPECT_EQ(CurrentSettings(), kDefaultSettings);
  ASSERT_FALSE(registry.calls.empty());

  runtime.files["/home/u/my apps/tempolino.ini"] = "1\n2\n3";
  registry.calls.clear();
  LoadSettings(registry, runtime);
  // The maximize flag is still true from the registry load above, because the globals are not
  // reset in between and a file does not set it.
  EXPECT_EQ(CurrentSettings(), (SettingsFields{1, 1, 2, "Break!", 3, 3, 30, true}));
  EXPECT_TRUE(registry.calls.empty());
}

#include "adapters/qt/ToolkitSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {
constexpr const char* kName = "QT_XCB_NO_MITSHM";

std::optional<std::string> Value() {
  const char* v = std::getenv(kName);
  return v ? std::optional<std::string>(v) : std::nullopt;
}
}  // namespace

// The setting is there while the toolkit starts, and gone for the programs
// opened later; a setting of the user's own stays as the user made it.
TEST(ToolkitSettings, SetForTheToolkitOnlyAndUsersOwnKept) {
  const std::optional<std::string> outside = Value();
  struct Case {
    std::optional<std::string> before;
    std::string during;
    std::optional<std::string> after;
  } cases[] = {
      {std::nullopt, "1", std::nullopt},
      {std::string("0"), "0", std::string("0")},
      {std::string(""), "", std::string("")},
  };
  for (const Case& c : cases) {
    if (c.before) setenv(kName, c.before->c_str(), 1);
    else unsetenv(kName);
    ToolkitSettings settings;
    EXPECT_EQ(Value(), c.during) << c.before.value_or("(unset)");
    settings.Read();
    EXPECT_EQ(Value(), c.after) << c.before.value_or("(unset)");
  }
  if (outside) setenv(kName, outside->c_str(), 1);
  else unsetenv(kName);
}

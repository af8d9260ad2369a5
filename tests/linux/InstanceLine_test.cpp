// The single-instance request line: what a later start sends and what the
// running program makes of it, including lines it must refuse.
#include "adapters/posix/InstanceLine.h"

#include <gtest/gtest.h>

TEST(InstanceLine, RequestsTravelWhole) {
  const InstanceRequest requests[] = {
      {"show", {}},
      {"show", {{"token", "gnome-shell/kitty/2-1_TIME12345"}}},
      // Blanks, '%', '=' and bytes outside printable ASCII survive the trip.
      {"show", {{"a", "x y%z=w\t\n\x01\xc3\xa9"}, {"b", ""}}},
      {"quit", {{"from", "setup"}}},
  };
  for (const InstanceRequest& r : requests) {
    const std::string line = FormatInstanceLine(r);
    SCOPED_TRACE(line);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto parsed = ParseInstanceLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->command, r.command);
    EXPECT_EQ(parsed->fields, r.fields);
  }
  EXPECT_EQ(FormatInstanceLine({"show", {}}), "show\n");
  EXPECT_EQ(FormatInstanceLine({"show", {{"token", "a b"}}}), "show token=a%20b\n");
  EXPECT_EQ(FormatInstanceLine({"show", {{"bad name", "x"}}}), "show\n");
}

TEST(InstanceLine, WhatIsNotARequest) {
  struct Case {
    const char* line;
    bool request;
  } cases[] = {
      {"show", true},
      {"show later=1 token=x", true},  // unknown fields are for the reader to ignore
      {"", false},
      {" show", false},
      {"show ", false},                 // an empty field
      {"show token", false},            // a field without "="
      {"show =x", false},
      {"show token=%4", false},         // a cut escape
      {"show token=%zz", false},
      {"sh\x01ow", false},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseInstanceLine(c.line).has_value(), c.request);
  }
  EXPECT_EQ(ParseInstanceLine("show token=a%20b")->fields.at("token"), "a b");
}

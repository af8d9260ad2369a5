/*
 * Feeds argument lists, without a program name, to ParseCommandLine and checks the action, exit
 * status and text of its answer. The first test runs a table over every kind of answer. The second
 * looks at the texts themselves: version, usage and the one-line errors. Nothing is printed and no
 * program starts, since the parser only returns what is to be done.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using Action = CommandLine::Action;

TEST(CommandLine, Answers) {
  const struct {
    std::vector<std::string> args;
    Action action;
    int status;
  } cases[] = {
      {{}, Action::Start, 0},
      {{"--help"}, Action::Help, 0},
      {{"-h"}, Action::Help, 0},
      {{"--version"}, Action::Version, 0},
      // The first of two questions is answered.
      {{"--version", "--help"}, Action::Version, 0},
      {{"--help", "--version"}, Action::Help, 0},
      // Qt's own options start the program; Qt reads them.
      {{"-platform", "xcb"}, Action::Start, 0},
      {{"--platform", "offscreen"}, Action::Start, 0},
      {{"-display", ":1", "-session", "abc", "-reverse"}, Action::Start, 0},
      {{"-style=Fusion"}, Action::Start, 0},
      {{"--"}, Action::Start, 0},
      // The value of a toolkit option is not read as an option of ours.
      {{"-title", "--help"}, Action::Start, 0},
      // An error anywhere wins over a question.
      {{"--help", "--bogus"}, Action::UsageError, 2},
      {{"--bogus", "--version"}, Action::UsageError, 2},
      {{"-x"}, Action::UsageError, 2},
      {{"-help"}, Action::UsageError, 2},
      {{"--help=yes"}, Action::UsageError, 2},
      {{"--versions"}, Action::UsageError, 2},
      {{"file.txt"}, Action::UsageError, 2},
      {{"-"}, Action::UsageError, 2},
      {{"--", "--help"}, Action::UsageError, 2},
      {{"-platform"}, Action::UsageError, 2},
      {{"-platform=xcb"}, Action::UsageError, 2},
  };
  for (const auto& c : cases) {
    std::string joined;
    // Brackets keep the arguments apart in a failure message: {"--", "--help"} reads [--][--help],
    // and an empty list reads as nothing.
    for (const auto& a : c.args) joined += "[" + a + "]";
    const CommandLine answer = ParseCommandLine(c.args);
    EXPECT_EQ(answer.action, c.action) << joined;
    EXPECT_EQ(answer.status, c.status) << joined;
    // Only a start must carry no text; what the other actions say is checked in the Texts test.
    if (c.action == Action::Start) {
      EXPECT_EQ(answer.text, "") << joined;
    }
  }
}

TEST(CommandLine, Texts) {
  EXPECT_EQ(ParseCommandLine({"--version"}).text, "rsitempolino " TEMPOLINO_VERSION "\n");

  const std::string usage = ParseCommandLine({"--help"}).text;
  // With a start position of 0, rfind can match at the very beginning only, so this is a prefix
  // test.
  EXPECT_EQ(usage.rfind("Usage: rsitempolino", 0), 0u) << usage;
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_EQ(usage, ParseCommandLine({"-h"}).text);
  EXPECT_EQ(usage.back(), '\n');

  // Errors are one line naming what was wrong.
  const struct {
    std::vector<std::string> args;
    const char* names;
  } errors[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"file.txt"}, "'file.txt'"},
      {{"-platform"}, "'-platform'"},
      {{"--", "x"}, "'x'"},
  };
  for (const auto& e : errors) {
    const std::string line = ParseCommandLine(e.args).text;
    EXPECT_EQ(line.rfind("rsitempolino: ", 0), 0u) << line;
    EXPECT_NE(line.find(e.names), std::string::npos) << line;
    // The first line feed must be the last character, which proves both a single line and its
    // ending. An empty text can't slip through, because the prefix check above fails on it.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  }
}

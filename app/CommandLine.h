// The program's command line: --help and --version answer at once; anything
// unknown is a usage error. The toolkit's own options are left to it.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action { Start, Help, Version, UsageError };
  Action action = Action::Start;
  std::string text;  // what to print: the usage or version (stdout), or the error line (stderr)
  int status = 0;    // exit status when the action is not Start
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

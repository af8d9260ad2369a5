#pragma once
// The command of the Run value that starts the program at log-on.
#include <string>

// folder + "\" + base name + ".exe". A path holding a blank is put in double
// quotes, so that the log-on start cannot run a program named after the
// path's first part.
std::string WindowsRunCommand(const std::string& folder, const std::string& baseName);

// Whether a Run value's text starts the program of command: Windows paths
// compare without case, and a path may stand in quotes or not.
bool SameWindowsRunCommand(const std::string& value, const std::string& command);

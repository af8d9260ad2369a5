#pragma once
// The text of the run-at-log-on entry: the command that starts this program.
#include <string>

#include "platform/Runtime.h"

// The Windows form: folder + "\" + base name + ".exe". A path holding a blank
// is put in double quotes, so that the log-on start cannot run a program
// named after the path's first part.
std::string WindowsRunCommand(const std::string& folder, const std::string& baseName);

// What the store is handed for this platform: the Windows form where the
// folder separator is "\", otherwise the executable's real path.
std::string RunAtLogonText(IRuntime& runtime);

#pragma once
// Loading the settings at start and saving them from the settings dialog.
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Toolkit.h"

// Fills the six settings and both countdowns of modGlobals: from
// "tempolino.ini" beside the executable when that is a regular file,
// otherwise from HKEY_CURRENT_USER\SOFTWARE\VORN\Oskavelder with defaults and
// bounds. Handles no failure: a VbError leaves the fields set before it.
void LoadSettings(IRegistry& registry, IRuntime& runtime);

// Writes the six settings to the settings key (creating it when missing) and
// enters or removes the run-at-log-on value as chkStartup says (non-zero:
// enter). Reports its own failures in a message box.
void SafeGlobalsToRegistry(IRegistry& registry, IRuntime& runtime, IToolkit& toolkit,
                           int chkStartup);

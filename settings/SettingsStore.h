#pragma once
// Loading the settings at start and saving them from the settings dialog.
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Toolkit.h"

// Fills the six settings and both countdowns of modGlobals: from
// "tempolino.ini" beside the executable when that is a regular file,
// otherwise from HKEY_CURRENT_USER\SOFTWARE\VORN\Oskavelder with defaults and
// bounds. Handles no failure: a Failure leaves the fields set before it.
void LoadSettings(IRegistry& registry, IRuntime& runtime);

// Writes the six settings to the settings key (creating it when missing) and
// enters or removes the run-at-log-on value as chkStartup says (non-zero:
// enter), as one change of the store. Reports its own failures in a message
// box, also what the store could not write.
void SafeGlobalsToRegistry(IRegistry& registry, IRuntime& runtime, IToolkit& toolkit,
                           int chkStartup);

// True when the run-at-log-on value "RSITempolino" exists under the Run key.
bool RunAtLogonIsEntered(IRegistry& registry);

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

// True when log-on start is in force as the desktop sees it: the value
// "RSITempolino" under the Run key starts this program and the user has not
// switched it off (the StartupApproved value on Windows; on Linux the store
// hides an autostart entry that is hidden or disabled).
bool RunAtLogonIsEntered(IRegistry& registry, IRuntime& runtime);

// True once a confirmed settings dialog has written one of the six settings.
bool SettingsEverSaved(IRegistry& registry);

// What "Run on system startup" shows when the dialog opens: checked for a
// user who has never confirmed the dialog (so that the first Ok enters
// log-on start), otherwise whether log-on start is in force.
bool StartupBoxChecked(IRegistry& registry, IRuntime& runtime);

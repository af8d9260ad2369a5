#include "settings/SettingsStore.h"

#include <cstdint>
#include <exception>
#include <string>

#include "monitor/modGlobals.h"
#include "platform/Failure.h"
#include "platform/MsgBox.h"
#include "settings/LeadingNumber.h"
#include "settings/SettingsFile.h"
#include "settings/modRegistry.h"
#include "settings/BreakMessage.h"

namespace {

const char* const kSettingsKey = "SOFTWARE\\VORN\\Oskavelder";
const char* const kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kRunValue = "RSITempolino";
// Where Windows keeps a log-on entry the user switched off (in the Task
// Manager's start-up list): a binary value whose first byte is odd when off.
const char* const kStartupApprovedKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
const char* const kSettingNames[] = {"g_MaximizeBreakScreen", "g_TijdTotPauze", "g_MinimumPauze",
                                     "g_IgnoreTime", "g_Message", "g_MicroPauzeTijd"};

// A key opened for one step, closed when the step is done (or fails).
class OpenedKey {
 public:
  OpenedKey(IRegistry& reg, HKEY root, const std::string& path) : reg_(reg) {
    result = reg_.RegOpenKeyExA(root, path, 0, KEY_READ_WRITE_LINK, &key);
    if (result != ERROR_SUCCESS) key = 0;
  }
  ~OpenedKey() {
    if (key) reg_.RegCloseKey(key);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  bool IsOpen() const { return key != 0; }

  LONG result;
  HKEY key = 0;

 private:
  IRegistry& reg_;
};

// --- loading from the settings file ---

// A failure while reading the file names the file.
[[noreturn]] void FileFailure(const Failure& e, const std::string& path) {
  throw Failure(std::string(e.what()) + ": " + path);
}

int32_t FileNumber(const std::string& field, const std::string& path) {
  try {
    return SettingsFileNumber(field);
  } catch (const Failure& e) {
    FileFailure(e, path);
  }
}

void LoadFromFile(IRuntime& runtime, const std::string& path) {
  SettingsFileFields file(runtime.ReadFile(path));  // names the file when it fails
  std::string field1, field2, field3;
  try {
    field1 = file.Next();
    field2 = file.Next();
    field3 = file.Next();
  } catch (const Failure& e) {
    FileFailure(e, path);
  }
  modGlobals.g_TijdTotPauze = FileNumber(field1, path);
  modGlobals.g_SecondsToBreak = modGlobals.g_TijdTotPauze;
  modGlobals.g_MinimumPauze = FileNumber(field2, path);
  modGlobals.g_Message = kDefaultBreakMessage;
  modGlobals.g_MicroPauzeTijd = FileNumber(field3, path);
  modGlobals.g_SecondsToMicroBreak = modGlobals.g_MicroPauzeTijd;
  modGlobals.g_IgnoreTime = 30;
}

// --- loading from the registry ---

void SetDefaults() {
  modGlobals.g_TijdTotPauze = 3600;
  modGlobals.g_SecondsToBreak = 3600;
  modGlobals.g_MinimumPauze = 300;
  modGlobals.g_Message = kDefaultBreakMessage;
  modGlobals.g_MicroPauzeTijd = 300;
  modGlobals.g_SecondsToMicroBreak = 300;
  modGlobals.g_MaximizeBreakScreen = true;
  modGlobals.g_IgnoreTime = 30;
}

void LoadFromRegistry(IRegistry& reg) {
  OpenedKey settings(reg, HKEY_CURRENT_USER, kSettingsKey);
  if (settings.result == ERROR_FILE_NOT_FOUND) {
    SetDefaults();
    return;
  }
  // Without an open key every value counts as present.
  auto present = [&](const char* name) {
    if (!settings.IsOpen()) return true;
    return reg.RegQueryValueExA(settings.key, name, nullptr, nullptr, nullptr) !=
           ERROR_FILE_NOT_FOUND;
  };
  auto text = [&](const char* name) {
    return ReadRegText(reg, HKEY_CURRENT_USER, std::string(kSettingsKey) + "\\", name);
  };

  if (present("g_MaximizeBreakScreen"))
    modGlobals.g_MaximizeBreakScreen = StrictInteger(text("g_MaximizeBreakScreen")) != 0;
  else
    modGlobals.g_MaximizeBreakScreen = true;

  if (present("g_TijdTotPauze")) {
    modGlobals.g_TijdTotPauze = LeadingNumber(text("g_TijdTotPauze"));
    if (modGlobals.g_TijdTotPauze < 10) modGlobals.g_TijdTotPauze = 3600;
    modGlobals.g_SecondsToBreak = modGlobals.g_TijdTotPauze;
  } else {
    modGlobals.g_TijdTotPauze = 3600;
    modGlobals.g_SecondsToBreak = 3600;
  }

  if (present("g_MinimumPauze")) {
    modGlobals.g_MinimumPauze = LeadingNumber(text("g_MinimumPauze"));
    if (modGlobals.g_MinimumPauze < 10) modGlobals.g_MinimumPauze = 10;
  } else {
    modGlobals.g_MinimumPauze = 300;
  }

  if (present("g_IgnoreTime")) {
    modGlobals.g_IgnoreTime = LeadingNumber(text("g_IgnoreTime"));
    if (modGlobals.g_IgnoreTime < 30 || modGlobals.g_IgnoreTime > 600) modGlobals.g_IgnoreTime = 30;
  } else {
    modGlobals.g_IgnoreTime = 30;
  }

  if (present("g_Message"))
    modGlobals.g_Message = text("g_Message");
  else
    modGlobals.g_Message = kDefaultBreakMessage;

  if (present("g_MicroPauzeTijd")) {
    modGlobals.g_MicroPauzeTijd = LeadingNumber(text("g_MicroPauzeTijd"));
    modGlobals.g_SecondsToMicroBreak = modGlobals.g_MicroPauzeTijd;
  } else {
    modGlobals.g_MicroPauzeTijd = 300;
    modGlobals.g_SecondsToMicroBreak = 300;
  }
}  // the settings key is closed here, and also when a conversion fails

// --- saving ---

// Opens path; when it does not exist, opens parentPath and creates child in
// it. Results are not examined.
void EnsureKey(IRegistry& reg, const std::string& path, const std::string& parentPath,
               const std::string& child) {
  OpenedKey key(reg, HKEY_CURRENT_USER, path);
  if (key.result != ERROR_FILE_NOT_FOUND) return;
  OpenedKey parent(reg, HKEY_CURRENT_USER, parentPath);
  if (!parent.IsOpen()) return;
  HKEY created = 0;
  if (reg.RegCreateKeyExA(parent.key, child, REG_OPTION_NON_VOLATILE, KEY_READ_WRITE_LINK,
                          &created, nullptr) == ERROR_SUCCESS)
    reg.RegCloseKey(created);
}

void SetText(IRegistry& reg, HKEY key, const std::string& name, const std::string& bytes) {
  reg.RegSetValueExA(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()));
}

// A number's decimal text with its terminating NUL, which the length counts.
std::string NumberData(int32_t value) { return std::to_string(value) + '\0'; }

// Writes one setting; a value whose key cannot be opened is not written.
void WriteSetting(IRegistry& reg, const std::string& name, const std::string& bytes) {
  OpenedKey settings(reg, HKEY_CURRENT_USER, kSettingsKey);
  if (settings.IsOpen()) SetText(reg, settings.key, name, bytes);
}

void EnterRunAtLogon(IRegistry& reg, IRuntime& runtime) {
  {
    OpenedKey run(reg, HKEY_CURRENT_USER, kRunKey);
    if (run.IsOpen()) SetText(reg, run.key, kRunValue, runtime.RunAtLogonCommand() + '\0');
  }
  // An entry the user switched off before is switched on again: the box
  // was checked.
  OpenedKey approved(reg, HKEY_CURRENT_USER, kStartupApprovedKey);
  if (approved.IsOpen()) reg.RegDeleteValueA(approved.key, kRunValue);
}

void RemoveRunAtLogon(IRegistry& reg) {
  OpenedKey run(reg, HKEY_CURRENT_USER, kRunKey);
  if (!run.IsOpen()) return;
  std::string blank;
  WriteRegText(reg, HKEY_CURRENT_USER, kRunKey, kRunValue, blank);  // stores " "
  reg.RegDeleteValueA(run.key, kRunValue);
}

}  // namespace

void LoadSettings(IRegistry& registry, IRuntime& runtime) {
  const std::string path = runtime.AppPath() + runtime.PathSeparator() + "tempolino.ini";
  if (runtime.IsNormalFile(path))
    LoadFromFile(runtime, path);
  else
    LoadFromRegistry(registry);
}

bool SettingsEverSaved(IRegistry& registry) {
  OpenedKey settings(registry, HKEY_CURRENT_USER, kSettingsKey);
  if (!settings.IsOpen()) return false;
  for (const char* name : kSettingNames)
    if (registry.RegQueryValueExA(settings.key, name, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND)
      return true;
  return false;
}

bool RunAtLogonIsEntered(IRegistry& registry, IRuntime& runtime) {
  OpenedKey run(registry, HKEY_CURRENT_USER, kRunKey);
  if (!run.IsOpen()) return false;
  std::uint8_t data[1024] = {};
  DWORD type = 0, size = sizeof data;
  if (registry.RegQueryValueExA(run.key, kRunValue, &type, data, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  if (!runtime.StartsThisProgram(text)) return false;
  OpenedKey approved(registry, HKEY_CURRENT_USER, kStartupApprovedKey);
  if (!approved.IsOpen()) return true;
  std::uint8_t state[16] = {};
  DWORD stateSize = sizeof state;
  return registry.RegQueryValueExA(approved.key, kRunValue, nullptr, state, &stateSize) !=
             ERROR_SUCCESS ||
         stateSize == 0 || (state[0] & 1) == 0;
}

bool StartupBoxChecked(IRegistry& registry, IRuntime& runtime) {
  return !SettingsEverSaved(registry) || RunAtLogonIsEntered(registry, runtime);
}

void SafeGlobalsToRegistry(IRegistry& registry, IRuntime& runtime, IToolkit& toolkit,
                           int chkStartup) {
  static const std::string kLabel = "Something went wrong in frmInstellingen.SafeGlobalsToRegistry: ";
  // One confirmation is one change of the store: all of it or none.
  registry.BeginChanges();
  try {
    EnsureKey(registry, "SOFTWARE\\VORN\\", "SOFTWARE", "VORN\\");
    EnsureKey(registry, kSettingsKey, "SOFTWARE\\VORN", "Oskavelder\\");
    WriteSetting(registry, "g_MaximizeBreakScreen", NumberData(modGlobals.g_MaximizeBreakScreen ? -1 : 0));
    WriteSetting(registry, "g_TijdTotPauze", NumberData(modGlobals.g_TijdTotPauze));
    WriteSetting(registry, "g_MicroPauzeTijd", NumberData(modGlobals.g_MicroPauzeTijd));
    WriteSetting(registry, "g_MinimumPauze", NumberData(modGlobals.g_MinimumPauze));
    WriteSetting(registry, "g_IgnoreTime", NumberData(modGlobals.g_IgnoreTime));
    WriteSetting(registry, "g_Message", modGlobals.g_Message);  // no terminating NUL
    if (chkStartup != 0)
      EnterRunAtLogon(registry, runtime);
    else
      RemoveRunAtLogon(registry);
  } catch (const std::exception& e) {
    toolkit.MsgBox(kLabel + e.what(), box::OkOnly);
  }
  // What could not be written is told: the settings stay in force for this
  // run, and the user knows that the next start will not have them.
  const std::string failed = registry.EndChanges();
  if (!failed.empty()) toolkit.MsgBox(kLabel + failed, box::OkOnly);
}

/*
 * Reads and writes the feature values as texts under one per-user settings key. Loading starts
 * from the defaults of StoredFeatures and replaces a field only when its text passes the checks,
 * so an unreadable value costs that one setting and not the rest. Saving goes value by value: each
 * call opens and closes the key itself, and ends silently when the key cannot be opened or
 * created.
 */
#include "settings/FeatureStore.h"

#include <charconv>
#include <exception>
#include <string>

#include "settings/LeadingNumber.h"
#include "settings/modRegistry.h"

namespace {

const char* const kSettingsKey = "SOFTWARE\\VORN\\Oskavelder";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A number that does not round to 0 counts as on, so "-1" and "1" both do; text without a number
// reads as 0 and so as off.
bool ReadFlag(IRegistry& registry, const char* name) {
  const std::string text = ReadRegText(registry, HKEY_CURRENT_USER, kSettingsKey, name);
  if (Trimmed(text).empty()) return false;
  try {
    return LeadingNumber(text) != 0;
  } catch (const std::exception&) {
    return false;  // an overflowing number is no setting of ours
  }
}

// Writes text and its NUL as REG_SZ, creating the key when missing.
void WriteText(IRegistry& registry, const char* name, const std::string& text) {
  HKEY key = 0;
  if (registry.RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, REG_OPTION_NON_VOLATILE,
                               KEY_READ_WRITE_LINK, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  registry.RegSetValueExA(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  registry.RegCloseKey(key);
}

}  // namespace

StoredFeatures LoadFeatureSettings(IRegistry& registry) {
  StoredFeatures stored;
  stored.warnBeforeBreak = ReadFlag(registry, kWarnBeforeBreakValue);
  stored.waitForFullScreen = ReadFlag(registry, kWaitForFullScreenValue);
  stored.postponeBreaks = ReadFlag(registry, kPostponeBreaksValue);
  stored.strictBreaks = ReadFlag(registry, kStrictBreaksValue);
  stored.breakSound = ReadFlag(registry, kBreakSoundValue);
  stored.lockDuringBreaks = ReadFlag(registry, kLockDuringBreaksValue);
  stored.keepRecord = ReadFlag(registry, kKeepRecordValue);
  const std::string postpone =
      ReadRegText(registry, HKEY_CURRENT_USER, kSettingsKey, kPostponeSecondsValue);
  if (!Trimmed(postpone).empty()) {
    try {
      const int32_t seconds = LeadingNumber(postpone);
      // A number out of bounds is dropped, not clamped: "7200" leaves the default of 300.
      if (seconds >= kShortestPostpone && seconds <= kLongestPostpone)
        stored.postponeSeconds = seconds;
    } catch (const std::exception&) {
      // an overflowing number keeps the default
    }
  }
  const std::string until =
      Trimmed(ReadRegText(registry, HKEY_CURRENT_USER, kSettingsKey, kPauseUntilValue));
  int64_t value = 0;
  const auto [end, error] = std::from_chars(until.data(), until.data() + until.size(), value);
  // The whole trimmed text must be one number, so "12x" and an empty text leave the pause off, as
  // do 0 and negatives other than -1.
  if (error == std::errc() && end == until.data() + until.size() &&
      (value == kPauseUntilResumed || value > 0)) {
    stored.paused = true;
    stored.pauseUntil = value;
  }
  return stored;
}

void SaveFeatureFlag(IRegistry& registry, const char* name, bool on) {
  WriteText(registry, name, on ? "-1" : "0");
}

void SavePause(IRegistry& registry, bool paused, int64_t until) {
  if (paused) {
    WriteText(registry, kPauseUntilValue, std::to_string(until));
    return;
  }
  HKEY key = 0;
  // Opens without creating, since a missing key has no value to remove.
  if (registry.RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ_WRITE_LINK, &key) !=
      ERROR_SUCCESS) {
    return;  // no key, no pause kept
  }
  registry.RegDeleteValueA(key, kPauseUntilValue);
  registry.RegCloseKey(key);
}

/*
 * Turns locale settings into an ordered list of catalogue folder names without duplicates.
 * LanguagesFromEnvironment picks the entries to consider and expands each through Candidates,
 * whose empty result also serves as the signal to stop. The environment is reached only through
 * the function passed in.
 */
#include "text/Languages.h"

#include <algorithm>

namespace text {

namespace {

bool IsSourceLanguage(const std::string& language) {
  return language.empty() || language == "C" || language == "POSIX" || language == "en";
}

void AddUnique(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

std::vector<std::string> Candidates(const std::string& name) {
  // language[_territory][.codeset][@modifier]
  const std::size_t at = name.find('@');
  // The modifier keeps its "@", and the territory below its "_", so names are rebuilt by plain
  // joining.
  const std::string modifier = at == std::string::npos ? "" : name.substr(at);
  const std::string base = name.substr(0, at);
  const std::string withoutCodeset = base.substr(0, base.find('.'));
  const std::size_t underscore = withoutCodeset.find('_');
  const std::string language = withoutCodeset.substr(0, underscore);
  // Tested on the bare language, so "en_GB.UTF-8" gives no folders either.
  if (IsSourceLanguage(language)) return {};
  const std::string territory = underscore == std::string::npos ? "" : withoutCodeset.substr(underscore);
  std::vector<std::string> out;
  if (!modifier.empty()) {
    if (!territory.empty()) AddUnique(out, language + territory + modifier);
    AddUnique(out, language + modifier);
  }
  if (!territory.empty()) AddUnique(out, language + territory);
  AddUnique(out, language);
  return out;
}

std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  const auto value = [&](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  // The comparison is exact: "C" makes LANGUAGE ignored, while "C.UTF-8" still lets it be read.
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> entries;
  const std::string list = value("LANGUAGE");
  for (std::size_t start = 0; start <= list.size() && !list.empty();) {
    std::size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    // Empty items, as in "de::fr", are skipped.
    if (colon > start) entries.push_back(list.substr(start, colon - start));
    start = colon + 1;
  }
  if (entries.empty()) entries.push_back(locale);
  std::vector<std::string> out;
  for (const std::string& entry : entries) {
    const std::vector<std::string> names = Candidates(entry);
    // With "de:en:fr" the result is just "de": English ends the list before French is reached.
    if (names.empty()) break;
    for (const std::string& name : names) AddUnique(out, name);
  }
  return out;
}

}  // namespace text

#pragma once
// Which languages the user reads, as names of catalogue folders ("de_AT",
// "de"), most wanted first. Empty means the source texts.
#include <functional>
#include <string>
#include <vector>

namespace text {

// The folders to try for one locale or language name, most specific first:
// "de_AT.UTF-8@euro" gives de_AT@euro, de@euro, de_AT, de. English, C and
// POSIX are the source texts' own and give none.
std::vector<std::string> Candidates(const std::string& name);

// From the environment, as GNU gettext reads it: the locale of messages is
// the first set one of LC_ALL, LC_MESSAGES and LANG; LANGUAGE, a list
// separated by colons, comes before it unless that locale is C or POSIX
// (or unset). The list stops at English, C or POSIX: what follows them is
// never wanted over the source texts.
std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace text

#pragma once
// Fills a text's placeholders: "%s" and "%d" take the next value, "%2$s" the
// second, "%%" is a percent sign. Translations may reorder the values with
// the numbered form; msgfmt --check compares a translation's placeholders
// with its source's.
#include <initializer_list>
#include <string>

namespace text {

std::string Format(const std::string& pattern, std::initializer_list<std::string> values);

}  // namespace text

/*
 * Copies the pattern to the output in one pass, replacing placeholders with the given values. A
 * running index serves the unnumbered ones.
 */
#include "text/Format.h"

#include <cctype>
#include <vector>

namespace text {

std::string Format(const std::string& pattern, std::initializer_list<std::string> values) {
  const std::vector<std::string> v(values);
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t number = 0;
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
      number = number * 10 + static_cast<std::size_t>(pattern[j++] - '0');
    std::size_t index = next;
    if (number > 0 && j < pattern.size() && pattern[j] == '$') {
      // Numbers count from 1, so "%2$s" reads index 1.
      index = number - 1;
      ++j;
    } else if (number > 0) {
      // Only the percent sign is written here; the digits follow as ordinary characters in the
      // next rounds.
      out += pattern[i];  // not a placeholder: "%5" is kept as it is
      continue;
    }
    if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd')) {
      // A placeholder without a value vanishes from the output.
      if (index < v.size()) out += v[index];
      // Unnumbered placeholders continue after a numbered one: "%2$s %s" takes the second value,
      // then the third.
      next = index + 1;
      i = j;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace text

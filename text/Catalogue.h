#pragma once
// One language's translations, read from a GNU message catalogue (.mo).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/PluralRule.h"

namespace text {

class Catalogue {
 public:
  // Turns a UTF-8 translation into the text the program's windows take.
  using Convert = std::function<std::string(const std::string&)>;

  // Reads a .mo file's bytes (either byte order). False, and the catalogue
  // left empty, when the bytes are no well-formed catalogue.
  bool Load(std::string_view mo, const Convert& convert = {});

  // The translation of a text, or null when the catalogue has none.
  const std::string* Find(std::string_view source) const;
  // The translation of a text that shows the count n, in the form the
  // language's plural rule picks; null when the catalogue has none.
  const std::string* FindPlural(std::string_view singular, unsigned long n) const;

  bool Empty() const { return entries_.empty() && forms_.empty(); }

 private:
  // Keyed by the source text; plural entries by their singular, with every form.
  std::unordered_map<std::string, std::string> entries_;
  std::unordered_map<std::string, std::vector<std::string>> forms_;
  PluralRule rule_;
};

}  // namespace text

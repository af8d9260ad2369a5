#pragma once
// The plural rule of a catalogue: the C expression of its "Plural-Forms"
// header ("nplurals=2; plural=(n != 1);"), evaluated for a count.
#include <memory>
#include <string>

namespace text {

class PluralRule {
 public:
  // The rule English uses: form 0 for one, form 1 for every other count.
  PluralRule();

  // Reads a "Plural-Forms" value. False (and the rule unchanged) when the
  // value is not a well-formed rule.
  bool Parse(const std::string& pluralForms);

  int Forms() const { return forms_; }
  // The form for a count, always below Forms().
  int FormFor(unsigned long n) const;

  struct Node;

 private:
  int forms_ = 2;
  std::shared_ptr<const Node> expression_;  // shared by copies: never changed
};

}  // namespace text

/*
 * Parses a plural rule into a tree of nodes and evaluates that tree for a count. Parse cuts the
 * two fields out of the header value, checks the number of forms, and hands the expression to
 * Reader, where a null node means a syntax error and travels up to Whole. FormFor then runs Eval
 * on the stored tree and keeps the result within the number of forms.
 */
#include "text/PluralRule.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace text {

// One node of the expression: a number, n, or an operator on one to three
// operands.
struct PluralRule::Node {
  enum Kind { Number, N, Not, Binary, Choice } kind = Number;
  unsigned long value = 0;
  std::string op;
  // Not uses a, Binary uses a and b, and Choice uses all three as test, yes and no. Eval follows
  // these pointers unchecked, so a node must have its operands before it joins a tree.
  std::unique_ptr<Node> a, b, c;

  // Comparisons and logical operators give 1 or 0, as in C. For "n%10==1 && n%100!=11 ? 0 : 1", 21
  // leaves remainders 1 and 21 and gives 0; 11 leaves 1 and 11 and gives 1.
  unsigned long Eval(unsigned long n) const {
    switch (kind) {
      case Number: return value;
      case N: return n;
      case Not: return !a->Eval(n);
      case Choice: return a->Eval(n) ? b->Eval(n) : c->Eval(n);
      case Binary: break;
    }
    const unsigned long x = a->Eval(n);
    if (op == "||") return x || b->Eval(n);
    if (op == "&&") return x && b->Eval(n);
    const unsigned long y = b->Eval(n);
    if (op == "==") return x == y;
    if (op == "!=") return x != y;
    if (op == "<") return x < y;
    if (op == ">") return x > y;
    if (op == "<=") return x <= y;
    if (op == ">=") return x >= y;
    if (op == "+") return x + y;
    // Unsigned arithmetic wraps, so "n-1" for 0 is the largest value; used as a form, it makes
    // FormFor return 0.
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    // Division by zero gives 0 rather than a crash on a faulty header.
    if (op == "/") return y ? x / y : 0;
    if (op == "%") return y ? x % y : 0;
    return 0;
  }
};

namespace {

using Node = PluralRule::Node;

// A recursive-descent reader of C's operators, by C's precedence.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::unique_ptr<Node> Whole() {
    auto e = Conditional();
    Skip();
    // Text left over after a complete expression, such as "n 1", makes the whole rule invalid.
    return (e && pos_ == s_.size()) ? std::move(e) : nullptr;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Moves past the token only on a match; a failed try skips blanks at most, so callers can test
  // one token after another.
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" that of "!=".
    if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!" || token == "="))
      return false;
    pos_ += token.size();
    return true;
  }
  static std::unique_ptr<Node> Join(std::string op, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
    if (!a || !b) return nullptr;
    auto node = std::make_unique<Node>();
    node->kind = Node::Binary;
    node->op = std::move(op);
    node->a = std::move(a);
    node->b = std::move(b);
    return node;
  }

  std::unique_ptr<Node> Conditional() {
    auto test = Level(0);
    if (!test || !Take("?")) return test;
    auto yes = Conditional();
    if (!yes || !Take(":")) return nullptr;
    // Recursing here groups to the right: "a ? 0 : b ? 1 : 2" reads as "a ? 0 : (b ? 1 : 2)".
    auto no = Conditional();
    if (!no) return nullptr;
    auto node = std::make_unique<Node>();
    node->kind = Node::Choice;
    node->a = std::move(test);
    node->b = std::move(yes);
    node->c = std::move(no);
    return node;
  }

  // Binary operators from the loosest level to the tightest.
  std::unique_ptr<Node> Level(int level) {
    static const std::string_view kLevels[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == 6) return Unary();
    auto left = Level(level + 1);
    // Looping rather than recursing groups to the left, so "n-2-1" means "(n-2)-1". A missing
    // right operand makes Join return null, which ends the loop and reports the error.
    while (left) {
      std::string_view found;
      for (std::string_view op : kLevels[level])
        if (!op.empty() && Take(op)) {
          found = op;
          break;
        }
      if (found.empty()) break;
      left = Join(std::string(found), std::move(left), Level(level + 1));
    }
    return left;
  }

  std::unique_ptr<Node> Unary() {
    if (Take("!")) {
      auto operand = Unary();
      if (!operand) return nullptr;
      auto node = std::make_unique<Node>();
      node->kind = Node::Not;
      node->a = std::move(operand);
      return node;
    }
    if (Take("(")) {
      // Parentheses restart at the loosest level, so they may hold a full conditional.
      auto inner = Conditional();
      return (inner && Take(")")) ? std::move(inner) : nullptr;
    }
    Skip();
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      auto node = std::make_unique<Node>();
      node->kind = Node::N;
      return node;
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      auto node = std::make_unique<Node>();
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        node->value = node->value * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
      return node;
    }
    return nullptr;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// The text after "name=" up to the next ';' (or the end).
bool Field(std::string_view all, std::string_view name, std::string_view& out) {
  for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    // The name must begin a field. Searching for "plural" in "nplurals=2; plural=n" first hits
    // inside "nplurals", where the preceding "n" rules it out.
    if (at > 0 && !std::isspace(static_cast<unsigned char>(all[at - 1])) && all[at - 1] != ';') continue;
    std::size_t p = at + name.size();
    while (p < all.size() && std::isspace(static_cast<unsigned char>(all[p]))) ++p;
    if (p >= all.size() || all[p] != '=') continue;
    const std::size_t end = all.find(';', p + 1);
    out = all.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1);
    return true;
  }
  return false;
}

}  // namespace

PluralRule::PluralRule() = default;

bool PluralRule::Parse(const std::string& pluralForms) {
  std::string_view count, expression;
  if (!Field(pluralForms, "nplurals", count) || !Field(pluralForms, "plural", expression)) return false;
  while (!count.empty() && std::isspace(static_cast<unsigned char>(count.front()))) count.remove_prefix(1);
  while (!count.empty() && std::isspace(static_cast<unsigned char>(count.back()))) count.remove_suffix(1);
  // Two digits at most keep the count within 99, so the sum below cannot overflow.
  if (count.empty() || count.size() > 2) return false;
  int forms = 0;
  for (char c : count) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    forms = forms * 10 + (c - '0');
  }
  if (forms < 1) return false;
  auto parsed = Reader(expression).Whole();
  if (!parsed) return false;
  // Members change only after every check has passed, which is how a failed Parse leaves the old
  // rule intact.
  forms_ = forms;
  expression_ = std::shared_ptr<const Node>(std::move(parsed));
  return true;
}

int PluralRule::FormFor(unsigned long n) const {
  // Without a parsed expression the English rule applies: 1 gives form 0, other counts form 1.
  const unsigned long form = expression_ ? expression_->Eval(n) : (n != 1 ? 1 : 0);
  // A rule that names a form the catalogue lacks falls back to the first.
  return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : 0;
}

}  // namespace text

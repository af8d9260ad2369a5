#include "settings/LeadingNumber.h"

#include <cstddef>

#include "platform/Failure.h"
#include "text/Translate.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int radix) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < radix ? v : -1;
}

[[noreturn]] void Overflow() { throw Failure(tx(failure::OutOfRange)); }

// "&H"/"&O" forms. The digits run from `from`; returns the index after them.
// A value up to FFFF is a signed 16-bit number, up to FFFFFFFF a signed 32-bit
// one; anything larger overflows.
size_t ScanRadix(const std::string& s, size_t from, int radix, int32_t& result) {
  uint64_t value = 0;
  bool tooLarge = false;
  size_t i = from;
  for (; i < s.size(); ++i) {
    const int d = DigitValue(s[i], radix);
    if (d < 0) break;
    value = value * radix + d;
    if (value > 0xFFFFFFFFull) {
      tooLarge = true;
      value = 0xFFFFFFFFull + 1;  // keeps the product from wrapping
    }
  }
  if (tooLarge) Overflow();
  if (value <= 0xFFFF) result = static_cast<int16_t>(static_cast<uint16_t>(value));
  else result = static_cast<int32_t>(static_cast<uint32_t>(value));
  return i;
}

// A decimal number as read: sign, significant digits, and where the decimal
// point stands among them (value = 0.digits x 10^point).
struct Decimal {
  bool negative = false;
  bool hasDigits = false;
  std::string digits;
  int64_t point = 0;
};

// The longest leading decimal number of s; returns the index after it.
size_t ScanDecimal(const std::string& s, Decimal& d) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  int64_t intDigits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++intDigits) d.digits += s[i];
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) d.digits += s[i];
  }
  d.hasDigits = !d.digits.empty();
  if (!d.hasDigits) return 0;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    if (j < s.size() && IsDigit(s[j])) {
      for (; j < s.size() && IsDigit(s[j]); ++j) {
        // Beyond a billion the result is 0 or an overflow whatever the digits.
        if (exponent < 1000000000) exponent = exponent * 10 + (s[j] - '0');
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  // Drop leading zeros; the point moves with them.
  size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.point = intDigits - static_cast<int64_t>(lead) + exponent;
  return i;
}

// The nearest integer, a tie going to the even neighbour, within int32.
int32_t RoundDecimal(const Decimal& d) {
  if (d.digits.empty()) return 0;
  if (d.point > 10) Overflow();  // at least 10^10
  int64_t whole = 0;
  for (int64_t k = 0; k < d.point; ++k)
    whole = whole * 10 + (k < static_cast<int64_t>(d.digits.size()) ? d.digits[k] - '0' : 0);
  // Compare the fraction with one half.
  int cmp = -1;  // below a half
  if (d.point >= 0 && d.point < static_cast<int64_t>(d.digits.size())) {
    const char first = d.digits[d.point];
    if (first > '5') cmp = 1;
    else if (first == '5') {
      cmp = 0;
      for (size_t k = d.point + 1; k < d.digits.size(); ++k)
        if (d.digits[k] != '0') { cmp = 1; break; }
    }
  }
  if (cmp > 0 || (cmp == 0 && whole % 2 != 0)) ++whole;
  if (d.negative) whole = -whole;
  if (whole < INT32_MIN || whole > INT32_MAX) Overflow();
  return static_cast<int32_t>(whole);
}

bool IsRadixPrefix(const std::string& s, int& radix) {
  if (s.size() < 2 || s[0] != '&') return false;
  if (s[1] == 'H' || s[1] == 'h') radix = 16;
  else if (s[1] == 'O' || s[1] == 'o') radix = 8;
  else return false;
  return true;
}

[[noreturn]] void TypeMismatch() { throw Failure(tx(failure::NotANumber)); }

}  // namespace

int32_t LeadingNumber(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  int radix = 0;
  int32_t result = 0;
  if (IsRadixPrefix(s, radix)) {
    ScanRadix(s, 2, radix, result);
    return result;
  }
  Decimal d;
  ScanDecimal(s, d);
  return RoundDecimal(d);
}

int32_t StrictInteger(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string s = text.substr(begin, end - begin);
  int radix = 0;
  int32_t result = 0;
  if (IsRadixPrefix(s, radix)) {
    if (s.size() == 2 || ScanRadix(s, 2, radix, result) != s.size()) TypeMismatch();
    return result;
  }
  Decimal d;
  const size_t used = ScanDecimal(s, d);
  if (!d.hasDigits || used != s.size()) TypeMismatch();
  return RoundDecimal(d);
}

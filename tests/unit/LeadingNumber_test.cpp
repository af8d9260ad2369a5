/*
 * Runs two text-to-integer conversions over tables of inputs: LeadingNumber, which takes whatever
 * number the text begins with, and StrictInteger, which demands that the whole text be one. Run
 * turns a result or a thrown Failure into an Outcome, and Check compares that with the row, so
 * successes and failures share a table.
 */
#include "settings/LeadingNumber.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/Failure.h"

namespace {
// The result of a conversion: its number, or the failure's description.
struct Outcome {
  std::optional<int32_t> value;
  std::string failure;
};

// Only Failure is turned into an outcome; any other exception escapes and fails the test.
template <typename F>
Outcome Run(F convert, const std::string& text) {
  try {
    return {convert(text), ""};
  } catch (const Failure& e) {
    return {std::nullopt, e.what()};
  }
}

struct Case {
  const char* text;
  std::optional<int32_t> value;  // nullopt: the conversion fails
  // Empty for rows that succeed, so they can leave it out, and Check still notices a failure that
  // wasn't expected.
  const char* failure = "";
};
const char* const kOutOfRange = "the number is out of range";
const char* const kNotANumber = "not a number";

// The text is printed in quotes because many rows differ only in blanks.
void Check(int32_t (*convert)(const std::string&), const Case& c) {
  const Outcome got = Run(convert, c.text);
  EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
  EXPECT_EQ(got.failure, c.failure) << '"' << c.text << '"';
}
}  // namespace

TEST(LeadingNumber, Table) {
  // The range is checked after the exponent and rounding: 21474836470e-1 fits, while 2147483647.5
  // ties to the even 2147483648 and fails. For hexadecimal the value decides the width, not the
  // digit count, so &h00000000FFFF is still the 16-bit -1 and &h10000 is 65536.
  const Case cases[] = {
      // blanks, tabs and line feeds vanish wherever they stand
      {"1 2", 12}, {" \t1\n2 ", 12}, {"& H 1F", 31}, {"1\r2", 1},
      // no leading number
      {"", 0}, {"abc", 0}, {"+", 0}, {"-", 0}, {".", 0}, {"e5", 0}, {"x=5", 0},
      // the longest leading decimal
      {"12abc", 12}, {"1.2.3", 1}, {"1,5", 1}, {"+5", 5}, {"-0", 0}, {"007", 7},
      {"1e3", 1000}, {"1D2", 100}, {"1d+2", 100}, {"1E-1", 0}, {"1e", 1}, {"1e+", 1},
      {"1e3.5", 1000}, {"0e99999999999", 0}, {"1e-99999999999", 0},
      // nearest integer, ties to even
      {".5", 0}, {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4},
      {"12.5", 12}, {"13.5", 14}, {"0.5000001", 1}, {"2.4999999", 2}, {"25E-1", 2},
      {"35d-1", 4}, {"-.5", 0},
      // the signed 32-bit range
      {"2147483647", 2147483647}, {"2147483648", std::nullopt, kOutOfRange},
      {"-2147483648", INT32_MIN}, {"-2147483649", std::nullopt, kOutOfRange},
      {"2147483646.5", 2147483646}, {"2147483647.5", std::nullopt, kOutOfRange},
      {"-2147483648.5", INT32_MIN}, {"-2147483648.6", std::nullopt, kOutOfRange},
      {"1e10", std::nullopt, kOutOfRange}, {"99999999999999999999", std::nullopt, kOutOfRange},
      {"21474836470e-1", 2147483647},
      // hexadecimal: 16-bit up to FFFF, then 32-bit
      {"&hFFFF", -1}, {"&H7FFF", 32767}, {"&h8000", -32768}, {"&h10000", 65536},
      {"&h7FFFFFFF", 2147483647}, {"&h80000000", INT32_MIN}, {"&hFFFFFFFF", -1},
      {"&h100000000", std::nullopt, kOutOfRange}, {"&h00000000FFFF", -1},
      {"&h12C", 300}, {"&h0", 0}, {"&H", 0}, {"&HG", 0}, {"&h1FZ", 31},
      // octal the same way
      {"&O177777", -1}, {"&o77777", 32767}, {"&O200000", 65536}, {"&o17", 15},
      {"&O37777777777", -1}, {"&O40000000000", std::nullopt, kOutOfRange}, {"&O8", 0},
      {"&x10", 0},
  };
  for (const auto& c : cases) Check(LeadingNumber, c);
}

TEST(StrictInteger, Table) {
  // Blanks are accepted around the number but not inside it: "1 2" is 12 for LeadingNumber and
  // fails here. Text that is a number but too large gives the range failure, all else the other
  // one. Rounding and the 16-bit rule are the same as above.
  const Case cases[] = {
      {"-1", -1}, {"1", 1}, {"0", 0}, {"  5  ", 5}, {"+7", 7}, {"2.5", 2}, {"3.5", 4},
      {"1e3", 1000}, {".5", 0}, {"&HFFFF", -1}, {"&h10000", 65536}, {"&O17", 15},
      {"", std::nullopt, kNotANumber}, {"   ", std::nullopt, kNotANumber},
      {"abc", std::nullopt, kNotANumber}, {"12abc", std::nullopt, kNotANumber},
      {"1 2", std::nullopt, kNotANumber}, {"+", std::nullopt, kNotANumber},
      {"-", std::nullopt, kNotANumber}, {".", std::nullopt, kNotANumber},
      {"1e", std::nullopt, kNotANumber}, {"1.2.3", std::nullopt, kNotANumber},
      {"&H", std::nullopt, kNotANumber}, {"&HG", std::nullopt, kNotANumber},
      {"&H1G", std::nullopt, kNotANumber}, {"&H 1", std::nullopt, kNotANumber},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt, kOutOfRange}, {"&h100000000", std::nullopt, kOutOfRange},
  };
  for (const auto& c : cases) Check(StrictInteger, c);
}

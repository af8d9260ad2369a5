// The catalogue lookup: .mo files read in both byte orders, plural rules,
// the user's languages from the environment, placeholders, and the fallback
// to the source text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "text/Catalogue.h"
#include "text/Format.h"
#include "text/Languages.h"
#include "text/PluralRule.h"
#include "text/Translate.h"

using namespace std::string_literals;

namespace {

// The bytes of a .mo file with these entries (keys as msgfmt writes them:
// "singular\0plural" for plural entries; values with forms split by NULs).
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  std::vector<std::pair<std::string, std::string>> sorted(entries);
  // The .mo format wants its keys in ascending order, since readers may search them by halving.
  // The empty key of the header therefore comes first, which the damaged-file test also relies on.
  std::sort(sorted.begin(), sorted.end());
  const std::uint32_t n = static_cast<std::uint32_t>(sorted.size());
  std::string out;
  // Appends a 32-bit number byte by byte, independent of the machine's own order: 0x950412de
  // becomes de 12 04 95, or 95 04 12 de when bigEndian is set.
  const auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((v >> shift) & 0xff);
    }
  };
  // The header is seven words, 28 bytes, followed by two tables with 8 bytes per entry and then
  // the texts. With two entries the translations table starts at 44 and the texts at 60.
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t data = translations + 8 * n;
  // The magic number tells a reader the byte order of the file. The words after it are the
  // revision, the entry count, the offsets of both tables, and a hash table size and offset of
  // zero, as there is no hash table.
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> o, t;
  for (const auto& [k, v] : sorted) {
    // The offset is taken before the text is appended. The length leaves out the closing NUL but
    // counts the one inside a plural key.
    o.emplace_back(static_cast<std::uint32_t>(k.size()), data + static_cast<std::uint32_t>(strings.size()));
    strings += k + '\0';
  }
  for (const auto& [k, v] : sorted) {
    t.emplace_back(static_cast<std::uint32_t>(v.size()), data + static_cast<std::uint32_t>(strings.size()));
    strings += v + '\0';
  }
  // Originals first, then translations, to match the two offsets in the header.
  for (const auto& [len, off] : o) word(len), word(off);
  for (const auto& [len, off] : t) word(len), word(off);
  return out + strings;
}

const std::string kGermanHeader = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";
const std::string kFrenchHeader = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

// A failed load is reported but does not stop the test; the caller still gets the catalogue.
text::Catalogue Loaded(const std::string& mo) {
  text::Catalogue c;
  EXPECT_TRUE(c.Load(mo));
  return c;
}

// Sets the catalogues tx and ntx look in and empties them again at the end of the scope, even when
// an assertion leaves the test early. Without that, translations would leak into later tests, as
// the setting is global.
struct Uses {
  explicit Uses(std::vector<text::Catalogue> c) { text::Use(std::move(c)); }
  ~Uses() { text::Use({}); }
};

}  // namespace

TEST(PluralRule, PicksTheFormOfEachCount) {
  // In the Polish rule 22 gives form 1, since 22%10 is 2 and 22%100 is at least 20; 12 also ends
  // in 2, but 12%100 lies between 10 and 20, so it gives form 2.
  struct Case {
    const char* rule;
    std::map<unsigned long, int> forms;
  } cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {5, 0}}},
      // Polish and Russian: three forms with && || % and a nested choice.
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {100, 2}}},
      {"nplurals=2; plural=!(n == 1);", {{1, 0}, {7, 1}}},
      {" nplurals = 2 ; plural = n/0 + n%0 ;", {{3, 0}}},  // no crash on division by zero
  };
  for (const Case& c : cases) {
    text::PluralRule rule;
    ASSERT_TRUE(rule.Parse(c.rule)) << c.rule;
    for (const auto& [n, form] : c.forms) EXPECT_EQ(rule.FormFor(n), form) << c.rule << " n=" << n;
  }
}

TEST(PluralRule, RefusesWhatIsNoRuleAndKeepsTheEnglishOne) {
  for (const char* bad : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=x; plural=n;", "nplurals=2; plural=(n != 1;",
                          "nplurals=2; plural=n +;", "nplurals=0; plural=0;", "nplurals=2; plural=k;"}) {
    // A new rule for each text, so the answers after the refusal are those a rule has from the
    // start: form 0 for 1 and form 1 for 2.
    text::PluralRule rule;
    EXPECT_FALSE(rule.Parse(bad)) << bad;
    EXPECT_EQ(rule.FormFor(1), 0) << bad;
    EXPECT_EQ(rule.FormFor(2), 1) << bad;
  }
  // A rule that names a form beyond the count falls back to the first.
  text::PluralRule rule;
  // The text itself is valid and parses; only the result 7 is out of range, as two forms allow 0
  // and 1.
  ASSERT_TRUE(rule.Parse("nplurals=2; plural=n;"));
  EXPECT_EQ(rule.FormFor(7), 0);
}

TEST(Catalogue, FindsTranslationsInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    // The s suffix keeps the NUL between singular and plural; a plain literal would end there and
    // lose the second form.
    const text::Catalogue c = Loaded(MoFile({{"", kGermanHeader},
                                             {"Settings", "Einstellungen"},
                                             {"Postpone %d minute\0Postpone %d minutes"s, "%d Minute\0%d Minuten"s}},
                                            bigEndian));
    ASSERT_NE(c.Find("Settings"), nullptr);
    EXPECT_EQ(*c.Find("Settings"), "Einstellungen");
    EXPECT_EQ(c.Find("Close"), nullptr);
    EXPECT_EQ(c.Find(""), nullptr);  // the header is no translation
    // The singular alone is enough to find a plural entry, although the stored key holds both
    // forms.
    ASSERT_NE(c.FindPlural("Postpone %d minute", 1), nullptr);
    EXPECT_EQ(*c.FindPlural("Postpone %d minute", 1), "%d Minute");
    EXPECT_EQ(*c.FindPlural("Postpone %d minute", 5), "%d Minuten");
    // An entry without a plural is not offered as one, even though Find knows it.
    EXPECT_EQ(c.FindPlural("Settings", 5), nullptr);
  }
}

TEST(Catalogue, UsesTheHeadersPluralRule) {
  const text::Catalogue c =
      Loaded(MoFile({{"", kFrenchHeader}, {"%d second\0%d seconds"s, "%d seconde\0%d secondes"s}}));
  // The rule n > 1 gives form 0 for zero; n != 1 would have given "%d secondes".
  EXPECT_EQ(*c.FindPlural("%d second", 0), "%d seconde");  // French: zero is singular
  EXPECT_EQ(*c.FindPlural("%d second", 2), "%d secondes");
}

TEST(Catalogue, RefusesDamagedFilesWhole) {
  const std::string good = MoFile({{"", kGermanHeader}, {"Settings", "Einstellungen"}});
  std::string badOffset = good;
  // Byte 43: 28 for the header, 8 for the entry of the empty key, 4 for the length of "Settings",
  // and 3 to reach the highest byte of its little-endian offset.
  badOffset[28 + 8 + 4 + 3] = '\x7f';  // the second text's offset points past the end
  std::string badMagic = good;
  badMagic[0] = 'x';
  // Twenty bytes end inside the 28-byte header. Ten bytes off the end cut into "Einstellungen",
  // which takes 14 with its NUL, so its table entry reaches past the file.
  for (const std::string& bytes : {std::string(), good.substr(0, 20), good.substr(0, good.size() - 10), badOffset, badMagic}) {
    text::Catalogue c;
    EXPECT_FALSE(c.Load(bytes)) << bytes.size() << " bytes";
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.Find("Settings"), nullptr);
  }
}

TEST(Catalogue, ConvertsEachTranslation) {
  text::Catalogue c;
  // The literal is split after \x9f because the e that follows is a hex digit and would be read as
  // part of the escape. The key stays "Close": the conversion touches the translation only.
  ASSERT_TRUE(c.Load(MoFile({{"", kGermanHeader}, {"Close", "Schlie\xc3\x9f" "en"}}),
                     [](const std::string& s) { return "[" + s + "]"; }));
  EXPECT_EQ(*c.Find("Close"), "[Schlie\xc3\x9f" "en]");
}

TEST(Translate, FallsBackThroughTheLanguagesToTheSourceText) {
  {
    // "Settings" is in both catalogues and the first wins; "Close" is only in the second. The
    // plural is found in the French one, so its own rule decides and zero takes the singular.
    Uses use({Loaded(MoFile({{"", kGermanHeader}, {"Settings", "Einstellungen"}})),
              Loaded(MoFile({{"", kFrenchHeader}, {"Settings", "Paramètres"}, {"Close", "Fermer"},
                             {"%d second\0%d seconds"s, "%d seconde\0%d secondes"s}}))});
    EXPECT_EQ(tx("Settings"), "Einstellungen");
    EXPECT_EQ(tx("Close"), "Fermer");
    EXPECT_EQ(tx("Ignore"), "Ignore");
    EXPECT_EQ(ntx("%d second", "%d seconds", 0), "%d seconde");
  }
  // The catalogues are gone with the scope above, so the source texts return, with the English
  // rule that makes zero a plural.
  EXPECT_EQ(tx("Settings"), "Settings");
  EXPECT_EQ(ntx("%d second", "%d seconds", 1), "%d second");
  EXPECT_EQ(ntx("%d second", "%d seconds", 0), "%d seconds");
}

TEST(Languages, FromTheEnvironmentAsGettextReadsIt) {
  // LC_ALL goes before LC_MESSAGES and that before LANG; LANGUAGE then replaces the result unless
  // the locale is C or POSIX. Each name is tried from the most exact form down, without its
  // codeset: "nl_BE.UTF-8@euro" gives nl_BE@euro, nl@euro, nl_BE and nl.
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> languages;
  } cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},  // C and POSIX ignore LANGUAGE
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "de"}, {"LANG", "fr_FR.UTF-8"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},  // no locale at all is C
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"de"}},
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "nl:fr"}}, {"nl", "fr"}},
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", ":es_MX::"}}, {"es_MX", "es"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, {"es_ES", "es"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "nl_BE.UTF-8@euro"}},
       {"nl_BE@euro", "nl@euro", "nl_BE", "nl"}},
      {{{"LANG", "en_US.UTF-8"}}, {}},  // English is the source language
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en:de"}}, {"fr"}},  // nothing after English
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE", "de"}},
  };
  for (const Case& c : cases) {
    // Behaves like the real getenv: null for a name that is not set, but an empty string for one
    // set to nothing, as LANGUAGE is in the last case.
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string shown;
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(text::LanguagesFromEnvironment(getenv), c.languages) << shown;
  }
  // Windows names the language and territory alone.
  EXPECT_EQ(text::Candidates("de_AT"), (std::vector<std::string>{"de_AT", "de"}));
  EXPECT_EQ(text::Candidates("en_US"), std::vector<std::string>{});
  EXPECT_EQ(text::Candidates(""), std::vector<std::string>{});
}

TEST(Format, FillsPlaceholdersInOrderOrByNumber) {
  // A value that is missing leaves its place empty, while a percent sign that starts no known
  // placeholder stays as it is. In "%2$s: %1$s" the numbers, not the order, choose the values.
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* result;
  } cases[] = {
      {"Paused until %s", {"14:30"}, "Paused until 14:30"},
      {"%s could not be opened: %s.", {"a", "b"}, "a could not be opened: b."},
      {"%2$s: %1$s kann nicht geöffnet werden.", {"a", "b"}, "b: a kann nicht geöffnet werden."},
      {"Postpone %d minutes", {"5"}, "Postpone 5 minutes"},
      {"100%% and %s and %s", {"x"}, "100% and x and "},
      {"ends in %", {"x"}, "ends in %"},
      {"%5 left, %q", {"x"}, "%5 left, %q"},
  };
  for (const Case& c : cases) {
    std::string got;
    // The values are passed as a braced list, whose length is fixed where it is written, so each
    // count needs its own case. A row with no values or with three would leave got empty.
    switch (c.values.size()) {
      case 1: got = text::Format(c.pattern, {c.values[0]}); break;
      case 2: got = text::Format(c.pattern, {c.values[0], c.values[1]}); break;
    }
    EXPECT_EQ(got, c.result) << c.pattern;
  }
}

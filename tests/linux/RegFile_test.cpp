// The REGEDIT4 text of the Linux store: what is written, what is read back,
// and which texts count as damaged.
#include "adapters/posix/RegFile.h"

#include <gtest/gtest.h>

namespace {
// Takes the bytes as ints so that zeros and values such as 0xff can be listed plainly. A string
// built from a bare literal would end at the first zero.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}
}  // namespace

TEST(RegFile, WritesStringFormOnlyForPlainTextWithOneNulAndHexForTheRest) {
  RegHive hive;
  RegKey& key = hive.Ensure("SOFTWARE\\VORN\\Oskavelder");
  // The explicit length of 5 keeps the closing NUL in the data. Four characters and one NUL
  // qualify for the quoted form; given as a plain literal, the NUL would be lost and hex(1)
  // expected, as for g_Message next.
  key.Set("g_TijdTotPauze", REG_SZ, std::string("3600\0", 5));
  key.Set("g_Message", REG_SZ, "Break!");
  // Ten bytes: C, colon, backslash, quote, x, quote, space, the two UTF-8 bytes of one letter,
  // NUL. The backslash and the quotes are escaped on writing, while the bytes above 0x7f stay as
  // they are and do not force hex.
  key.Set("quoted", REG_SZ, std::string("C:\\\"x\" \xC3\xA9\0", 10));
  // The empty name is written as @ without quotes, and the tab alone is enough to force the hex
  // form although the text ends in one NUL.
  key.Set("", REG_SZ, std::string("a\tb\0", 4));
  key.Set("empty", REG_SZ, "");
  // The data is little-endian: 2c 01 00 00 is 0x0000012c, or 300. The dword form needs all four
  // bytes, so the two-byte value after it falls back to hex(4), which keeps its real length.
  key.Set("dword", REG_DWORD, Bytes({0x2c, 0x01, 0, 0}));
  key.Set("short dword", REG_DWORD, Bytes({0x2c, 0x01}));
  key.Set("bin", REG_BINARY, Bytes({0, 0xff}));
  key.Set("expand", REG_EXPAND_SZ, std::string("%HOME%\0", 7));
  // The type number is written in hex without a prefix, and empty data leaves nothing after the
  // colon.
  key.Set("big type", 0x12345, "");
  // A key without values or subkeys still gets a section, or it would vanish on the next read.
  // SOFTWARE and VORN get none, since the paths below imply them. This section comes out first
  // though it was added last, whereas values keep the order in which they were set.
  hive.Ensure("SOFTWARE\\Empty");
  EXPECT_EQ(FormatRegFile(hive),
            "REGEDIT4\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Empty]\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
            "\"g_TijdTotPauze\"=\"3600\"\r\n"
            "\"g_Message\"=hex(1):42,72,65,61,6b,21\r\n"
            "\"quoted\"=\"C:\\\\\\\"x\\\" \xC3\xA9\"\r\n"
            "@=hex(1):61,09,62,00\r\n"
            "\"empty\"=hex(1):\r\n"
            "\"dword\"=dword:0000012c\r\n"
            "\"short dword\"=hex(4):2c,01\r\n"
            "\"bin\"=hex:00,ff\r\n"
            "\"expand\"=hex(2):25,48,4f,4d,45,25,00\r\n"
            "\"big type\"=hex(12345):\r\n"
            "\r\n");
}

TEST(RegFile, LongHexGoesOnOnContinuationLines) {
  RegHive hive;
  hive.Ensure("k").Set("v", REG_BINARY, std::string(100, '\x41'));
  const std::string text = FormatRegFile(hive);
  size_t longest = 0, start = 0;
  // Measures each line without its CRLF, so the 80 allowed below includes the backslash that ends
  // a continued line. On one line, 100 bytes would take 299 characters for the digits and commas
  // alone.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    longest = std::max(longest, end - start);
  EXPECT_LE(longest, 80u);
  // The break falls after a comma, and the next line is indented by two spaces. The reader has to
  // join exactly this shape, which the round trip below proves.
  EXPECT_NE(text.find(",\\\r\n  41,"), std::string::npos);
  RegHive back;
  std::string why;
  ASSERT_TRUE(ParseRegFile(text, back, why)) << why;
  EXPECT_EQ(back.Find("k")->Find("v")->data, std::string(100, '\x41'));
}

TEST(RegFile, ReadsHandEditedText) {
  // Gathers what an editor may leave behind: a byte order mark, bare LF mixed with CRLF, a
  // comment, spaces around the equals sign and after a value, and the same key twice in different
  // case.
  const std::string text =
      "\xEF\xBB\xBFREGEDIT4\n"
      "; a comment\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\VORN\\Oskavelder\\]\n"
      "\"g_TijdTotPauze\" = \"1200\"\n"
      "\"g_Message\"=\"say \\\"hi\\\" \\\\ bye\"   \n"
      "\"list\"=hex(7):61,00,\\\n"
      "    62,00,00\n"
      "\"d\"=dword:FF\n"
      "[hkey_current_user\\SOFTWARE\\vorn\\OSKAVELDER]\r\n"
      "\"G_TIJDTOTPAUZE\"=\"1500\"\r\n";
  RegHive hive;
  std::string why;
  ASSERT_TRUE(ParseRegFile(text, hive, why)) << why;
  RegKey* key = hive.Find("software\\vorn\\oskavelder");
  ASSERT_TRUE(key);
  // Lookup ignores case, but the spelling that came first is kept, for the key here and for the
  // value name below.
  EXPECT_EQ(key->Path(), "Software\\VORN\\Oskavelder");
  // The second section adds to the same key instead of replacing it, so 1500 overwrites 1200 while
  // the other values survive. The parser appends the NUL that the quoted form leaves out.
  EXPECT_EQ(key->Find("g_tijdtotpauze")->data, std::string("1500\0", 5));
  EXPECT_EQ(key->Find("g_TijdTotPauze")->name, "g_TijdTotPauze");
  EXPECT_EQ(key->Find("g_Message")->data, std::string("say \"hi\" \\ bye\0", 15));
  EXPECT_EQ(key->Find("list")->type, REG_MULTI_SZ);
  // Hex data is taken byte for byte across the continued line, with no NUL added: 61 00 62 00 00
  // stays five bytes.
  EXPECT_EQ(key->Find("list")->data, std::string("a\0b\0\0", 5));
  EXPECT_EQ(key->Find("d")->data, Bytes({0xff, 0, 0, 0}));
  EXPECT_TRUE(hive.Find("software\\vorn"));
}

TEST(RegFile, DamagedTextsAreRefusedWithTheLine) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "line 1: not a REGEDIT4 file"},
      {"Windows Registry Editor Version 5.00\r\n", "line 1: not a REGEDIT4 file"},
      {"REGEDIT4\n\"a\"=\"1\"\n", "line 2: a value before any section"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n", "line 2: a key outside HKEY_CURRENT_USER"},
      {"REGEDIT4\n[HKEY_CURRENT_USERX]\n", "line 2: a key outside HKEY_CURRENT_USER"},
      {"REGEDIT4\n[-HKEY_CURRENT_USER\\x]\n", "line 2: a key outside HKEY_CURRENT_USER"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x\n", "line 2: bad section header"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\a\x01]\n", "line 2: control character in a key name"},
      {"REGEDIT4\n\n[HKEY_CURRENT_USER\\x]\n\"a\"=hex:zz\n", "line 4: bad hex bytes"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=hex:100\n", "line 3: bad hex bytes"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=dword:123456789\n", "line 3: bad dword"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=hex(1:00\n", "line 3: bad hex(type)"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=\"open\n", "line 3: unterminated quoted text"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=\"C:\\temp\"\n", "line 3: unknown escape in a quoted text"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=-\n", "line 3: unknown value form"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=\"1\" junk\n", "line 3: text after the value"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"\n", "line 3: \"=\" expected after the value name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\nrubbish\n", "line 3: neither a section nor a value"},
  };
  for (const auto& c : cases) {
    RegHive hive;
    std::string why;
    EXPECT_FALSE(ParseRegFile(c.text, hive, why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

TEST(RegFile, DamagedFilesOfEveryKindAreRefusedAndNoneCrashes) {
  const std::string good =
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
      "\"g_TijdTotPauze\"=\"3600\"\r\n\"g_Message\"=hex(1):42,72,65,61,6b,21\r\n";
  // Left without its closing bracket so that the cases can append one more level, giving 513 and a
  // refusal, while the check after the loop closes it at exactly the limit and expects success.
  std::string deep = "REGEDIT4\n[HKEY_CURRENT_USER";
  for (size_t i = 0; i < kRegMaxDepth; ++i) deep += "\\k";
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {good.substr(0, good.find("3600") + 2), "line 4: unterminated quoted text"},
      {good.substr(0, good.find("Oskavelder") + 3), "line 3: bad section header"},
      {good.substr(0, good.find("hex(1)") + 5), "line 5: bad hex(type)"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\x]\n\"a\"=\"stray \" quote\"\n", "line 3: text after the value"},
      {deep + "\\k]\n", "line 2: a key deeper than 512 levels"},
      {"\x89PNG\r\n\x1a\n", "line 1: not a REGEDIT4 file"},
  };
  for (const auto& c : cases) {
    RegHive hive;
    std::string why;
    EXPECT_FALSE(ParseRegFile(c.text, hive, why)) << c.text;
    EXPECT_EQ(why, c.why);
  }
  RegHive atLimit;
  std::string why;
  EXPECT_TRUE(ParseRegFile(deep + "]\n\"v\"=\"1\"\n", atLimit, why)) << why;

  // Random bytes behind the header, and a good file with random bytes
  // changed: every one is read or refused, none crashes.
  unsigned seed = 1;
  // The fixed seed makes a failing text come back on every run. Unsigned arithmetic wraps without
  // undefined behaviour, and the shift drops the low bits, which repeat quickly in this kind of
  // generator.
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int n = 0; n < 2000; ++n) {
    // Odd rounds put up to 199 random bytes behind a valid header; even rounds overwrite at most
    // three bytes of the good file, as the same position can be hit twice.
    std::string text = n % 2 ? "REGEDIT4\n" : good;
    if (n % 2)
      for (unsigned i = 0, len = next() % 200; i < len; ++i) text += static_cast<char>(next());
    else
      for (int i = 0; i < 3; ++i) text[next() % text.size()] = static_cast<char>(next());
    RegHive hive;
    std::string reason;
    // Some altered texts are still valid, so success is accepted without a further check; a
    // refusal must give a reason.
    if (!ParseRegFile(text, hive, reason)) {
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(RegFile, DoubledAndTrailingBackslashesFoldLikeTheRegistrysOwn) {
  const struct {
    const char* path;
    LONG rc;
    const char* normal;
  } cases[] = {
      {"SOFTWARE\\VORN\\", ERROR_SUCCESS, "SOFTWARE\\VORN"},
      {"SOFTWARE\\VORN\\\\", ERROR_SUCCESS, "SOFTWARE\\VORN"},
      {"SOFTWARE\\\\VORN", ERROR_SUCCESS, "SOFTWARE\\VORN"},
      {"", ERROR_SUCCESS, ""},
      {"\\SOFTWARE", ERROR_BAD_PATHNAME, nullptr},
      {"SOFTWARE\\a\tb", ERROR_INVALID_PARAMETER, nullptr},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(NormaliseKeyPath(path), c.rc) << c.path;
    // A null normal form marks a refused path, whose contents after the call are left unchecked.
    if (c.normal) {
      EXPECT_EQ(path, c.normal) << c.path;
    }
  }
  std::string tooDeep;
  // The <= makes one level more than the limit. The trailing backslash folds away and adds no
  // level of its own.
  for (size_t i = 0; i <= kRegMaxDepth; ++i) tooDeep += "k\\";
  EXPECT_EQ(NormaliseKeyPath(tooDeep), ERROR_INVALID_PARAMETER);

  // A section with two trailing backslashes is the key itself, read and
  // written back the same way.
  RegHive hive;
  std::string why;
  // Both headers fold to a\b, even with the doubled backslash right behind the root name, so v and
  // w must land in one key.
  ASSERT_TRUE(ParseRegFile("REGEDIT4\n[HKEY_CURRENT_USER\\a\\b\\\\]\n\"v\"=\"1\"\n"
                           "[HKEY_CURRENT_USER\\\\a\\\\b]\n\"w\"=\"2\"\n", hive, why)) << why;
  ASSERT_TRUE(hive.Find("a\\b"));
  EXPECT_EQ(hive.Find("a\\b")->Values().size(), 2u);
  // The parent exists only because a\b needs it; being empty, it gets no section in the text
  // below.
  EXPECT_TRUE(hive.Find("a")->Values().empty());
  EXPECT_EQ(FormatRegFile(hive),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a\\b]\r\n\"v\"=\"1\"\r\n\"w\"=\"2\"\r\n\r\n");
}

// The NOTIFYICONDATAA record as Show hands it to the shell.
#include <gtest/gtest.h>

#include "TrayFixture.h"

namespace {

class RecordTest : public TrayFixture {
 protected:
  // The bytes of the record the first Show with true sends.
  NotifyIconBytes Sent(const std::string& tooltip) {
    tray.SetTrayToolTip(tooltip);
    tray.Show(true);
    EXPECT_EQ(shell.calls.size(), 1u);
    return shell.calls.at(0).record;
  }
  static std::string TipField(const NotifyIconBytes& b) {
    return std::string(b.begin() + 24, b.end());
  }
};

TEST_F(RecordTest, BreakTooltipRecordByteForByte) {
  window.SetPicture(MakePicture(PictureType::Icon, 0x00ABCDEF));
  const NotifyIconBytes b = Sent("Break in: 00:59:59");

  NotifyIconBytes expected{};
  const uint8_t head[24] = {88, 0, 0, 0,  0x45, 0x23, 0x01, 0,  1, 0, 0, 0,
                            7,  0, 0, 0,  0x00, 0x02, 0,    0,  0xEF, 0xCD, 0xAB, 0};
  std::copy(std::begin(head), std::end(head), expected.begin());
  const std::string tip = " Break in: 00:59:59 ";
  std::copy(tip.begin(), tip.end(), expected.begin() + 24);  // NUL and zeros follow
  EXPECT_EQ(b, expected);
  EXPECT_EQ(NOTIFYICONDATAA::FromBytes(b).Tip(), tip);
}

TEST_F(RecordTest, EmptyTooltipIsALoneNul) {
  const NotifyIconBytes b = Sent("");
  EXPECT_EQ(TipField(b), std::string(64, '\0'));
  EXPECT_EQ(b[12], 7);  // NIF_TIP is still set
}

TEST_F(RecordTest, NoPictureSendsIconHandleZero) {
  window.SetPicture(MakePicture(PictureType::Icon, 0x1234));
  tray.SetTrayImage(nullptr);
  const NotifyIconBytes b = Sent("x");
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 20, b.begin() + 24), std::vector<uint8_t>(4, 0));
}

struct TipCase {
  const char* what;
  std::string tooltip;
  std::string field;  // szTip's text before the NUL
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.what; }

class TipCut : public RecordTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipCut, TextBlankPaddedAndCutToFit) {
  const TipCase& c = GetParam();
  const NotifyIconBytes b = Sent(c.tooltip);
  const std::string field = TipField(b);
  ASSERT_LE(c.field.size(), 63u);
  EXPECT_EQ(field.substr(0, c.field.size()), c.field);
  // A NUL right after the text, then nothing but zeros.
  EXPECT_EQ(field.substr(c.field.size()), std::string(64 - c.field.size(), '\0'));
}

const std::string k61(61, 'a');
const std::string k62 = std::string(61, 'a') + "b";
const std::string k70 = std::string(60, 'a') + "bcdefghijk";

INSTANTIATE_TEST_SUITE_P(
    Tooltips, TipCut,
    ::testing::Values(
        TipCase{"Exactly61", k61, " " + k61 + " "},
        TipCase{"Exactly62", k62, " " + k62},
        TipCase{"Seventy", k70, " " + std::string(60, 'a') + "bc"},
        TipCase{"NonAscii", "Pauze \xC3\xBC" "ber 5 min \xE2\x98\x95",
                " Pauze \xC3\xBC" "ber 5 min \xE2\x98\x95 "},
        // A two-byte character that would end at byte 63 is left out whole.
        TipCase{"CutBeforeSplitCharacter", k61 + "\xC3\xA9", " " + k61},
        TipCase{"TwoByteCharacterFitsExactly", std::string(60, 'a') + "\xC3\xA9",
                " " + std::string(60, 'a') + "\xC3\xA9"},
        TipCase{"ThreeByteCharacterAtTheEdge", std::string(60, 'a') + "\xE2\x98\x95",
                " " + std::string(60, 'a')}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CutUtf8, InvalidBytesCountAsOneCharacterEach) {
  EXPECT_EQ(CutUtf8("ab\xFF\xFE", 3), "ab\xFF");
  EXPECT_EQ(CutUtf8("a\xC3", 2), "a\xC3");  // a lead byte without its follower
  EXPECT_EQ(CutUtf8("a\xC3\xA9", 2), "a");
}

}  // namespace

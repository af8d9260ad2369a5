/*
 * Drives the settings dialog over fake controls and checks the path from the global record to the
 * controls and back. Opening loads a record into modGlobals and shows the dialog, whose activation
 * fills the controls. Ok then reads the entries into the record, validates them, and on success
 * restarts the countdowns, writes the two labels, calls the store routine and unloads. An entry
 * that overflows stops Ok before the record is touched, while a failed validation leaves the
 * record changed but nothing saved.
 */
#include "settings/frmInstellingen.h"

#include <gtest/gtest.h>

#include <optional>

#include "fakes/FakeDialogViews.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "platform/MsgBox.h"

namespace {

const char* const kWorkBelowBreak = "Sorry: Your working time should be larger than your break-time.";
const char* const kIgnoreAboveBreak = "Sorry: Your ignoretime should be smaller than your break-time.";
const char* const kWorkOutOfRange = "Sorry: Your working time is out of range.";
const char* const kBreakOutOfRange = "Sorry: Your break-time is out of range.";

struct Record {
  int32_t work, minimum, micro, ignore;
  std::string message;
  bool maximize;
};

// Fills the global record that the dialog reads on activation. It resets first, so fields not set
// here, such as the screen flags, do not leak from an earlier test.
void Load(const Record& r) {
  ResetGlobals();
  auto& g = modGlobals;
  g.g_TijdTotPauze = r.work;
  g.g_SecondsToBreak = 1234;  // a countdown in progress
  g.g_MinimumPauze = r.minimum;
  g.g_MicroPauzeTijd = r.micro;
  // 77 is no item of the micro list, so a test can tell whether Ok has overwritten the running
  // micro countdown.
  g.g_SecondsToMicroBreak = 77;
  g.g_IgnoreTime = r.ignore;
  g.g_Message = r.message;
  g.g_MaximizeBreakScreen = r.maximize;
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog on a record: the toolkit activates it once.
  void Open(const Record& r) {
    Load(r);
    // The dialog is built anew on every call, which lets one test open it repeatedly. The lambda
    // stands in for the store routine and only notes the startup value it gets.
    form.emplace(view, toolkit, lblBreak, lblPauzeTijd, [this](int chk) { saved.push_back(chk); });
    view.form.ShowModal();
  }
  // Selects by exact text through the list index, as a user would, and fails the test when the
  // item is absent instead of leaving the old selection in place.
  static void Choose(FakeComboBox& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i) == text) return list.SetListIndex(i);
    FAIL() << "no item " << text;
  }

  FakeInstellingenView view;
  FakeToolkit toolkit;
  // The labels are not part of the dialog's own view; they are handed in, and Ok writes the new
  // times to them.
  FakeControl lblBreak{"3600", 200, 112, 73, 17}, lblPauzeTijd{"0", 200, 40, 49, 17};
  std::vector<int> saved;  // chkStartup as the store routine received it, per call
  // Empty until Open has loaded the record. Being the last member, it is destroyed before the
  // view, toolkit and labels it refers to.
  std::optional<frmInstellingen> form;
};

const Record kDefaults{3600, 300, 300, 30, "Break!", true};

TEST_F(SettingsDialogTest, ActivationShowsTheRecord) {
  view.startup.SetValue(0);  // whatever it holds, activation leaves it alone
  Open({1200, 240, 600, 120, "Stand up and stretch", false});
  EXPECT_EQ(view.work.Caption(), "1200");
  EXPECT_EQ(view.minimum.Caption(), "240");
  EXPECT_EQ(view.ignore.Caption(), "120");
  EXPECT_EQ(view.message.Caption(), "Stand up and stretch");
  // 600 is the eleventh micro item, so its index is 10.
  EXPECT_EQ(view.micro.ListIndex(), 10);
  EXPECT_EQ(view.maxBreak.Value(), 0);
  EXPECT_EQ(view.startup.Value(), 0);
  EXPECT_EQ(view.micro.ListCount(), 11);
  EXPECT_EQ(view.ignore.ListCount(), 4);
}

// Which items the two lists select on opening, hits and misses.
struct ListCase {
  const char* name;
  int32_t minimum, micro, ignore;
  std::vector<std::string> microItems;  // empty: the design items
  std::string microSelected;
  std::vector<std::string> ignoreItems;
  std::string ignoreSelected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ActivationLists : public SettingsDialogTest,
                        public ::testing::WithParamInterface<ListCase> {};

// The design items, in ascending order. A case that leaves its item list empty expects exactly
// these, meaning that activation added nothing.
const std::vector<std::string> kMicroItems{"0", "60", "120", "180", "240", "300",
                                           "360", "420", "480", "540", "600"};
const std::vector<std::string> kIgnoreItems{"30", "60", "120", "180"};

TEST_P(ActivationLists, SelectsTheRecordsItems) {
  const ListCase& c = GetParam();
  Open({3600, c.minimum, c.micro, c.ignore, "Break!", true});
  std::vector<std::string> micro, ignore;
  for (auto& [text, number] : view.micro.items) {
    micro.push_back(text);
    // Each item also carries a number, which must match its text. This covers items added on
    // activation as well as the design items.
    EXPECT_EQ(std::to_string(number), text);
  }
  for (auto& item : view.ignore.items) ignore.push_back(item.first);
  EXPECT_EQ(micro, c.microItems.empty() ? kMicroItems : c.microItems);
  EXPECT_EQ(ignore, c.ignoreItems.empty() ? kIgnoreItems : c.ignoreItems);
  EXPECT_EQ(view.micro.Caption(), c.microSelected);
  EXPECT_EQ(view.ignore.Caption(), c.ignoreSelected);
}

// A value missing from a list is inserted at its numeric place and selected: 450 goes between 420
// and 480, -5 goes before 0, and an ignore time of 300 goes after 180. With a minimum break of 0
// the micro list gets no such item, so 450 is neither added nor selected there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationLists,
    ::testing::Values(
        ListCase{"Hits", 300, 300, 60, {}, "300", {}, "60"},
        ListCase{"Micro600", 300, 600, 30, {}, "600", {}, "30"},
        ListCase{"MicroOff", 300, 0, 180, {}, "0", {}, "180"},
        // No minimum break: "240" whatever the interval, without a search.
        ListCase{"NoBreakSelects240", 0, 600, 30, {}, "240", {}, "30"},
        ListCase{"NoBreakUnknownInterval", 0, 450, 30, {}, "240", {}, "30"},
        // Values the lists do not offer are shown as items of their own.
        ListCase{"MicroMiss",
                 300, 450, 30,
                 {"0", "60", "120", "180", "240", "300", "360", "420", "450", "480", "540", "600"},
                 "450", {}, "30"},
        ListCase{"MicroNegative",
                 300, -5, 30,
                 {"-5", "0", "60", "120", "180", "240", "300", "360", "420", "480", "540", "600"},
                 "-5", {}, "30"},
        ListCase{"IgnoreMissAbove", 300, 300, 300, {}, "300", {"30", "60", "120", "180", "300"},
                 "300"},
        ListCase{"IgnoreMissBetween", 300, 300, 45, {}, "300", {"30", "45", "60", "120", "180"},
                 "45"}),
    [](const auto& info) { return std::string(info.param.name); });

// One press of Ok on entries typed over the default record.
struct OkCase {
  // The first fields are what the user enters, the rest what must be found afterwards. Work and
  // minimum are texts because the rules depend on how many characters are typed, not only on the
  // value.
  const char* name;
  std::string work, minimum, message;
  std::string micro, ignore;  // items chosen
  int maxBreak, startup;
  // Expected:
  const char* box;  // nullptr: no message
  int32_t recWork, recMinimum, recIgnore, recMicro;
  std::string workBox, minimumBox;  // the boxes' texts afterwards
  std::string lblBreak, lblPauzeTijd;  // "" : labels untouched
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

class OkStep : public SettingsDialogTest, public ::testing::WithParamInterface<OkCase> {};

// Both outcomes share the checks on the record and the entry boxes, because Ok writes the entries
// before it validates them. What follows depends on whether a message is expected.
TEST_P(OkStep, TakesValidatesAndSaves) {
  const OkCase& c = GetParam();
  Open(kDefaults);
  view.work.SetCaption(c.work);
  view.minimum.SetCaption(c.minimum);
  view.message.SetCaption(c.message);
  Choose(view.micro, c.micro);
  Choose(view.ignore, c.ignore);
  view.maxBreak.SetValue(c.maxBreak);
  view.startup.SetValue(c.startup);

  view.handlers->btnOK_Click();

  const auto& g = modGlobals;
  // The record holds the entries whether or not they pass.
  EXPECT_EQ(g.g_TijdTotPauze, c.recWork);
  EXPECT_EQ(g.g_MinimumPauze, c.recMinimum);
  EXPECT_EQ(g.g_IgnoreTime, c.recIgnore);
  EXPECT_EQ(g.g_MicroPauzeTijd, c.recMicro);
  // The micro countdown restarts from the chosen interval even when validation fails, unlike the
  // work countdown, which is checked separately below.
  EXPECT_EQ(g.g_SecondsToMicroBreak, c.recMicro);
  EXPECT_EQ(g.g_Message, c.message);
  EXPECT_EQ(view.work.Caption(), c.workBox);
  EXPECT_EQ(view.minimum.Caption(), c.minimumBox);
  if (c.box) {
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].prompt, c.box);
    EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
    EXPECT_EQ(toolkit.boxes[0].title, "");
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(view.form.unloadCount, 0) << "the dialog stays open";
    EXPECT_EQ(g.g_SecondsToBreak, 1234) << "the work countdown keeps running";
    EXPECT_EQ(g.g_MaximizeBreakScreen, true);
    // The fake keeps each caption written to it, so an empty list proves that the label was not
    // written at all, not merely that its text is unchanged.
    EXPECT_TRUE(lblBreak.captions.empty());
    EXPECT_TRUE(lblPauzeTijd.captions.empty());
  } else {
    EXPECT_TRUE(toolkit.boxes.empty());
    // Success restarts the work countdown from the new working time, replacing the 1234 that Load
    // had put there.
    EXPECT_EQ(g.g_SecondsToBreak, c.recWork);
    EXPECT_EQ(lblBreak.Caption(), c.lblBreak);
    EXPECT_EQ(lblPauzeTijd.Caption(), c.lblPauzeTijd);
    EXPECT_EQ(g.g_MaximizeBreakScreen, c.maxBreak != 0);
    // Comparing the whole vector checks the value and also that the store routine ran exactly
    // once.
    EXPECT_EQ(saved, std::vector<int>{c.startup});
    EXPECT_EQ(view.form.unloadCount, 1);
  }
}

// An entry of five or more characters, outer spaces not counted, becomes 7200 in both the record
// and its box: 99999 turns into 7200, while 9999 stays and shows as 02:46:39. Validation then
// needs work >= break and ignore <= break, with equal values passing. So work 100 against a break
// typed as 99999 fails, because the break has already become 7200.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkStep,
    ::testing::Values(
        OkCase{"FullRoad", "3600", "300", "Stretch!", "300", "60", 1, 1,
               nullptr, 3600, 300, 60, 300, "3600", "300", "01:00:00", "00:05:00 uur"},
        OkCase{"StartupCleared", "3600", "300", "Break!", "120", "30", 0, 0,
               nullptr, 3600, 300, 30, 120, "3600", "300", "01:00:00", "00:05:00 uur"},
        OkCase{"EmptyMessage", "1800", "600", "", "0", "180", 1, 1,
               nullptr, 1800, 600, 180, 0, "1800", "600", "00:30:00", "00:10:00 uur"},
        OkCase{"FiveCharactersBecome7200", "99999", "300", "Break!", "300", "30", 1, 1,
               nullptr, 7200, 300, 30, 300, "7200", "300", "02:00:00", "00:05:00 uur"},
        OkCase{"FourCharactersStay", "9999", "300", "Break!", "300", "30", 1, 1,
               nullptr, 9999, 300, 30, 300, "9999", "300", "02:46:39", "00:05:00 uur"},
        OkCase{"SpacesDoNotCount", "  900  ", " 60 ", "Break!", "300", "60", 1, 1,
               nullptr, 900, 60, 60, 300, "  900  ", " 60 ", "00:15:00", "00:01:00 uur"},
        OkCase{"BothLongEntries", "12345", "123456", "Break!", "300", "30", 1, 1,
               nullptr, 7200, 7200, 30, 300, "7200", "7200", "02:00:00", "02:00:00 uur"},
        OkCase{"EqualWorkAndBreakPass", "300", "300", "Break!", "300", "30", 1, 1,
               nullptr, 300, 300, 30, 300, "300", "300", "00:05:00", "00:05:00 uur"},
        OkCase{"EqualIgnoreAndBreakPass", "3600", "60", "Break!", "300", "60", 1, 1,
               nullptr, 3600, 60, 60, 300, "3600", "60", "01:00:00", "00:01:00 uur"},
        OkCase{"WorkBelowBreak", "100", "300", "Break!", "240", "30", 1, 1,
               kWorkBelowBreak, 100, 300, 30, 240, "100", "300", "", ""},
        // The replaced text stays in the box when a validation fails.
        OkCase{"ReplacedTextStaysOnFailure", "100", "99999", "Break!", "300", "30", 1, 1,
               kWorkBelowBreak, 100, 7200, 30, 300, "100", "7200", "", ""},
        OkCase{"NoNumberReadsAsZero", "abc", "300", "Break!", "300", "30", 1, 1,
               kWorkBelowBreak, 0, 300, 30, 300, "abc", "300", "", ""},
        OkCase{"IgnoreAboveBreak", "3600", "20", "Break!", "300", "30", 1, 1,
               kIgnoreAboveBreak, 3600, 20, 30, 300, "3600", "20", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialogTest, BoundsApplyAfterValidation) {
  // An ignore time of 10 (not in the list) lets entries below the bounds pass.
  Open({3600, 300, 300, 10, "Break!", true});
  // 25 is not below 15 and the ignore time 10 is not above it, so validation passes. Only then are
  // the values raised to 30 and 20, and the box still shows the typed 25.
  view.work.SetCaption("25");
  view.minimum.SetCaption("15");
  view.handlers->btnOK_Click();
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 30);
  EXPECT_EQ(modGlobals.g_MinimumPauze, 20);
  EXPECT_EQ(modGlobals.g_IgnoreTime, 10);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 30);
  EXPECT_EQ(lblBreak.Caption(), "00:00:30");
  EXPECT_EQ(lblPauzeTijd.Caption(), "00:00:20 uur");
  EXPECT_EQ(view.work.Caption(), "25");
}

TEST_F(SettingsDialogTest, ValuesTheListsDoNotOfferAreKeptByOk) {
  // Neither 450 nor 300 is a design item. Activation adds and selects both, which is why an
  // untouched Ok reads the same values back instead of replacing them. The minimum of 600 keeps
  // the ignore time of 300 valid.
  Open({3600, 600, 450, 300, "Break!", true});
  view.handlers->btnOK_Click();
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_EQ(modGlobals.g_MicroPauzeTijd, 450);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 450);
  EXPECT_EQ(modGlobals.g_IgnoreTime, 300);
  EXPECT_EQ(saved, std::vector<int>{1});
}

// The exponent forms have only four characters, so the rule that turns long entries into 7200 does
// not catch them, yet their values do not fit in 32 bits. In the second case the 99999 must also
// stay in its box, so the range check has to come before any text is replaced. Work is reported
// ahead of the break.
TEST_F(SettingsDialogTest, OverflowingEntryRefusesOkAndWritesNothing) {
  const struct {
    const char* work;
    const char* minimum;
    const char* message;
  } cases[] = {{"9e99", "300", kWorkOutOfRange},
               {"-9e9", "99999", kWorkOutOfRange},
               {"3600", "1e10", kBreakOutOfRange}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.work + std::string(" / ") + c.minimum);
    // Assigning in place keeps the object's address, so the fixture's references stay valid while
    // captions, added items and the unload count start afresh.
    view = FakeInstellingenView();
    toolkit.boxes.clear();
    saved.clear();
    Open(kDefaults);
    view.work.SetCaption(c.work);
    view.minimum.SetCaption(c.minimum);
    Choose(view.micro, "60");
    Choose(view.ignore, "120");
    view.message.SetCaption("changed");
    view.handlers->btnOK_Click();
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].prompt, c.message);
    EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
    const auto& g = modGlobals;
    EXPECT_EQ(g.g_TijdTotPauze, 3600);
    EXPECT_EQ(g.g_MinimumPauze, 300);
    EXPECT_EQ(g.g_MicroPauzeTijd, 300);
    // The untouched 77 shows that Ok stopped before its first write; a mere validation failure
    // would have put the chosen 60 here.
    EXPECT_EQ(g.g_SecondsToMicroBreak, 77);
    EXPECT_EQ(g.g_IgnoreTime, 30);
    EXPECT_EQ(g.g_Message, "Break!");
    EXPECT_EQ(view.work.Caption(), c.work);
    EXPECT_EQ(view.minimum.Caption(), c.minimum);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(view.form.unloadCount, 0);
  }
}

TEST_F(SettingsDialogTest, ClosingAfterAFailedValidationKeepsTheEntriesUnsaved) {
  Open(kDefaults);
  view.work.SetCaption("100");
  view.handlers->btnOK_Click();
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  // The user corrects nothing and closes the window with its close box.
  EXPECT_TRUE(view.form.RequestClose(UnloadReason::ByUser));
  EXPECT_TRUE(saved.empty());
  // Closing does not roll the record back: the rejected 100 stays in memory, while the countdown
  // goes on from its old value.
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 100);
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 1234);
}

TEST_F(SettingsDialogTest, CorrectedEntriesPassOnTheSecondOk) {
  Open(kDefaults);
  view.minimum.SetCaption("20");  // below the ignore time 30
  view.handlers->btnOK_Click();
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, kIgnoreAboveBreak);
  // 30 equals the ignore time, which is the smallest break that passes. The box count below must
  // stay at one, showing that the second Ok raised no new message.
  view.minimum.SetCaption("30");
  view.handlers->btnOK_Click();
  EXPECT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(saved, std::vector<int>{1});
  EXPECT_EQ(modGlobals.g_MinimumPauze, 30);
}

}  // namespace

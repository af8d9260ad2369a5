// The tray control: Show's shell calls, click decoding with its busy period,
// the properties, the resize rule and persistence.
#include <gtest/gtest.h>

#include "TrayFixture.h"
#include "tray/PropertyBag.h"

namespace {

using Messages = std::vector<uint32_t>;

// Reduces the recorded shell calls to their message codes, for tests that care only about which
// calls were made and in what order.
Messages Sent(const FakeShellNotify& shell) {
  Messages m;
  for (const auto& c : shell.calls) m.push_back(c.message);
  return m;
}

// ---- Show ------------------------------------------------------------------

using TrayShow = TrayFixture;

// Hiding an icon that was never added must not send a delete to the shell.
TEST_F(TrayShow, FalseBeforeAnyTrueMakesNoCall) {
  tray.Show(false);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(tray.IsVisible());
}

// The first Show(true) adds the icon and later ones modify it. The tooltip is read when Show fills
// the record, which also puts a blank on each side of the text.
TEST_F(TrayShow, TrueTwiceAddsThenModifiesWithTheNewTooltip) {
  tray.SetTrayToolTip("Break in: 01:00:00");
  tray.Show(true);
  EXPECT_TRUE(tray.IsVisible());
  tray.SetTrayToolTip("Break in: 00:59:59");
  EXPECT_EQ(shell.calls.size(), 1u) << "setting the tooltip does not touch the tray";
  tray.Show(true);
  EXPECT_EQ(Sent(shell), (Messages{NIM_ADD, NIM_MODIFY}));
  EXPECT_EQ(NOTIFYICONDATAA::FromBytes(shell.calls[1].record).Tip(), " Break in: 00:59:59 ");
}

// The delete sends the record from the last Show(true) byte for byte, although the tooltip and the
// picture have changed since. Afterwards a second hide makes no call and the next show is an add
// again.
TEST_F(TrayShow, FalseDeletesWithTheRecordAsLastFilled) {
  tray.SetTrayToolTip("first");
  tray.Show(true);
  tray.SetTrayToolTip("changed since");
  window.SetPicture(MakePicture(PictureType::Icon, 77));
  tray.Show(false);
  ASSERT_EQ(Sent(shell), (Messages{NIM_ADD, NIM_DELETE}));
  EXPECT_EQ(shell.calls[1].record, shell.calls[0].record);
  EXPECT_FALSE(tray.IsVisible());
  tray.Show(false);
  tray.Show(true);
  EXPECT_EQ(Sent(shell), (Messages{NIM_ADD, NIM_DELETE, NIM_ADD}));
}

// The control goes by its own state and not by the shell's answer: after a refused add it counts
// as visible, so the next Show sends a modify.
TEST_F(TrayShow, RefusedAddStillCountsAsShown) {
  shell.result = 0;
  tray.Show(true);
  EXPECT_TRUE(tray.IsVisible());
  tray.Show(true);
  EXPECT_EQ(Sent(shell), (Messages{NIM_ADD, NIM_MODIFY}));
}

// The window handle is fetched before the shell is called, so when that fails no call is made and
// the control stays hidden.
TEST_F(TrayShow, FailureBeforeTheShellCallLeavesTheStateAndShowsABox) {
  window.failHwnd = true;
  tray.Show(true);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(tray.IsVisible());
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray.Show: the window is gone");
  EXPECT_EQ(toolkit.boxes[0].style, box::OkOnly);
  EXPECT_EQ(toolkit.boxes[0].title, "") << "the program's own title";
}

// ---- Click decoding --------------------------------------------------------

struct ClickCase {
  const char* what;
  int32_t eventMode;
  // The standard Windows mouse messages: 513 and 516 are the left and right button going down, 514
  // and 517 going up, 515 and 518 the double clicks.
  Messages notifications;
  std::vector<std::string> events;
};

// Test names and failure reports show the case's name.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class TrayClicks : public TrayFixture, public ::testing::WithParamInterface<ClickCase> {};

// Only a button going down raises an event. The timer is never fired here, so the busy period
// begun by the first event lasts to the end of the case.
TEST_P(TrayClicks, OnePressOneEvent) {
  const ClickCase& c = GetParam();
  tray.SetEventMode(c.eventMode);
  for (uint32_t n : c.notifications) window.Notify(n);
  EXPECT_EQ(events, c.events);
  EXPECT_TRUE(toolkit.boxes.empty());
}

using Ev = std::vector<std::string>;
// In Mode0SecondPressWhileBusy the 513 raises LeftClick, and then 514, 515, 514 and 516 raise
// nothing, not even the right press, because the control is still busy. The cases for other
// messages start idle, so there it is the message itself that is ignored.
INSTANTIATE_TEST_SUITE_P(
    Notifications, TrayClicks,
    ::testing::Values(
        ClickCase{"Mode0LeftPressAndRelease", 0, {513, 514}, Ev{"LeftClick"}},
        ClickCase{"Mode0RightPressAndRelease", 0, {516, 517}, Ev{"RightClick"}},
        ClickCase{"Mode1LeftPressAndRelease", 1, {513, 514}, Ev{"MouseClick 1"}},
        ClickCase{"Mode1RightPressAndRelease", 1, {516, 517}, Ev{"MouseClick 2"}},
        ClickCase{"Mode0SecondPressWhileBusy", 0, {513, 514, 515, 514, 516}, Ev{"LeftClick"}},
        ClickCase{"Mode1SecondPressWhileBusy", 1, {516, 517, 513}, Ev{"MouseClick 2"}},
        ClickCase{"Mode0NeverForOtherMessages", 0, {512, 514, 515, 517, 518, 519, 520, 0}, Ev{}},
        ClickCase{"Mode1NeverForOtherMessages", 1, {512, 514, 515, 517, 518, 519, 520, 0}, Ev{}}),
    [](const auto& info) { return std::string(info.param.what); });

using TrayBusy = TrayFixture;

// The control is busy from before the host's handler runs until the timer ticks. The timer starts
// only when the handler has returned, so a tick cannot end the busy period while a long handler is
// still running.
TEST_F(TrayBusy, TimerStartsAfterTheHandlerAndItsTickEndsTheBusyPeriod) {
  tray.SetEventMode(1);
  EXPECT_FALSE(Timer1().Running()) << "stopped at start";
  int intervalDuringHandler = -1;
  onMouseClick = [&] {
    intervalDuringHandler = Timer1().Interval();
    // The host lets pending events run: more notifications arrive meanwhile.
    toolkit.onPendingEvents = [&](int) {
      window.Notify(513);
      window.Notify(516);
    };
    toolkit.RunPendingEvents();
    // The hook is removed at once, so a later run of pending events cannot send these presses
    // again.
    toolkit.onPendingEvents = nullptr;
  };
  window.Notify(513);
  EXPECT_EQ(events, (Ev{"MouseClick 1"}));
  EXPECT_EQ(intervalDuringHandler, 0);
  EXPECT_EQ(Timer1().Interval(), 15);
  EXPECT_TRUE(tray.m_bBusy());

  onMouseClick = nullptr;
  // The handler has returned but the timer has not ticked, so this press is still dropped.
  window.Notify(516);
  EXPECT_EQ(events.size(), 1u);

  ASSERT_TRUE(Timer1().Fire());
  EXPECT_EQ(Timer1().Interval(), 0) << "the tick stops the timer";
  EXPECT_FALSE(tray.m_bBusy());
  // Fire reports false for a stopped timer, which shows that one press gives one tick.
  EXPECT_FALSE(Timer1().Fire());

  window.Notify(516);
  EXPECT_EQ(events, (Ev{"MouseClick 1", "MouseClick 2"}));
}

// The message code arrives as the x position of a mouse move, a float that must be rounded. The
// ties show the rule: 512.5 becomes 512 and raises nothing, where rounding up would give 513, a
// left press; 516.5 becomes 516, a right press, where rounding up would give 517.
TEST_F(TrayBusy, XIsTakenAsTheNearestWholeNumber) {
  tray.SetEventMode(1);
  window.MoveTo(512.6f);  // 513
  window.MoveTo(516.4f);  // busy
  Timer1().Fire();
  window.MoveTo(512.5f);  // 512, ties go to the even number
  window.MoveTo(516.5f);  // 516
  EXPECT_EQ(events, (Ev{"MouseClick 1", "MouseClick 2"}));
}

TEST_F(TrayBusy, XBeyondTheWholeNumberRangeShowsOverflow) {
  // 1e10 is larger than a 32-bit integer can hold, so the conversion fails before a click is
  // decoded and the control does not become busy.
  window.MoveTo(1e10f);
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray.MouseMove: the number is out of range");
  EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
  EXPECT_EQ(toolkit.boxes[0].title, "rsitempolino");
  EXPECT_FALSE(tray.m_bBusy());
}

// A handler that throws must still lead to the timer being started. Otherwise the busy mark would
// stay set and the later presses would be dropped.
TEST_F(TrayBusy, AFailingHostHandlerDoesNotLeaveTheIconDeaf) {
  tray.SetEventMode(1);
  onMouseClick = [] { throw Failure("no such control"); };
  window.Notify(513);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray.MouseMove: no such control");
  EXPECT_EQ(toolkit.boxes[0].title, "rsitempolino");
  ASSERT_TRUE(Timer1().Fire());
  onMouseClick = nullptr;
  window.Notify(516);
  EXPECT_EQ(events, (Ev{"MouseClick 1", "MouseClick 2"}));
}

// ---- EventMode -------------------------------------------------------------

TEST_F(TrayFixture, EventModeIsClampedToZeroOrOne) {
  // Values above 1 become 1 and values below 0 become 0, with both ends of the 32-bit range
  // included.
  const std::pair<int32_t, int32_t> cases[] = {{5, 1}, {-3, 0}, {0, 0}, {1, 1},
                                               {INT32_MAX, 1}, {INT32_MIN, 0}};
  for (auto [set, kept] : cases) {
    tray.SetEventMode(set);
    EXPECT_EQ(tray.EventMode(), kept) << set;
  }
  // Setting the property announces a change each time, even when the kept value stays the same, as
  // with 0 after -3: six sets give six entries.
  EXPECT_EQ(changed, std::vector<std::string>(6, "EventMode"));
}

// Reading stored properties does not go through the clamping setter, so 5 stays 5. Click decoding
// must therefore accept more than 0 and 1; here 5 raises MouseClick as 1 does.
TEST_F(TrayFixture, StoredEventModeIsReadUnclampedAndActsAsOne) {
  PropertyBag stored{{"EventMode", int32_t{5}}};
  tray.Control_ReadProperties(stored);
  EXPECT_EQ(tray.EventMode(), 5);
  window.Notify(513);
  EXPECT_EQ(events, (Ev{"MouseClick 1"}));
}

// ---- Resize ----------------------------------------------------------------

TEST_F(TrayFixture, AnyNewSizeGoesBackTo36By36) {
  // The sizes cover both sides wrong, zero, and only the height wrong.
  for (auto [w, h] : {std::pair{100, 20}, {0, 0}, {36, 50}}) {
    window.SetSize(w, h);
    EXPECT_EQ(window.Width(), 36);
    EXPECT_EQ(window.Height(), 36);
  }
  // At least one refresh is expected for each of the three sizes; the exact number is left open.
  EXPECT_GE(window.refreshes, 3);
}

TEST_F(TrayFixture, ResizeFailureShowsItsBox) {
  window.failRefresh = true;
  window.SetSize(40, 40);
  ASSERT_FALSE(toolkit.boxes.empty());
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray.Resize: not enough memory");
  EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
  EXPECT_EQ(toolkit.boxes[0].title, "rsitempolino");
}

// ---- TrayImage -------------------------------------------------------------

TEST_F(TrayFixture, IconPictureIsKeptAsItIs) {
  // The icon is deliberately not 32 by 32, to show that an icon is not resized either.
  const Picture icon = MakePicture(PictureType::Icon, 42, 48, 48);
  tray.SetTrayImage(icon);
  EXPECT_EQ(tray.TrayImage(), icon);
  EXPECT_TRUE(images.log.empty());
  EXPECT_EQ(changed, (std::vector<std::string>{"TrayImage"}));
  EXPECT_TRUE(shell.calls.empty()) << "setting the picture does not touch the tray";
}

// Other pictures go through the image list: the size is set first, the picture is added, icon
// number 1 is taken out and the list is cleared. Clearing matters because the extraction counts on
// the new picture being number 1.
TEST_F(TrayFixture, BitmapBecomesA32By32IconAndTheListIsLeftEmpty) {
  const Picture bitmap = MakePicture(PictureType::Bitmap, 43, 64, 48);
  tray.SetTrayImage(bitmap);
  const Picture p = tray.TrayImage();
  ASSERT_TRUE(p);
  EXPECT_NE(p, bitmap);
  EXPECT_EQ(p->Type(), PictureType::Icon);
  EXPECT_EQ(p->Width(), 32);
  EXPECT_EQ(p->Height(), 32);
  EXPECT_EQ(images.Count(), 0);
  EXPECT_EQ(images.log, (std::vector<std::string>{"ImageWidth=32", "ImageHeight=32",
                                                   "Add 1 dummy", "ExtractIcon 1", "Clear"}));
  tray.Show(true);
  // The shell must be given the converted icon's handle, not the bitmap's.
  EXPECT_EQ(NOTIFYICONDATAA::FromBytes(shell.calls.at(0).record).hIcon, p->Handle());
}

TEST_F(TrayFixture, NoneClearsThePicture) {
  tray.SetTrayImage(MakePicture(PictureType::Icon, 42));
  tray.SetTrayImage(nullptr);
  EXPECT_EQ(tray.TrayImage(), nullptr);
  EXPECT_EQ(changed, (std::vector<std::string>{"TrayImage", "TrayImage"}));
}

// The new picture replaces the old one only after the conversion succeeds, so a failure keeps the
// old icon and announces no second change.
TEST_F(TrayFixture, FailedConversionShowsItsBoxAndKeepsThePicture) {
  const Picture icon = MakePicture(PictureType::Icon, 42);
  tray.SetTrayImage(icon);
  images.failAdd = true;
  tray.SetTrayImage(MakePicture(PictureType::Metafile, 44));
  EXPECT_EQ(tray.TrayImage(), icon);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray Property Set TrayImage: the picture cannot be used");
  EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
  EXPECT_EQ(toolkit.boxes[0].title, "rsitempolino");
  EXPECT_EQ(changed, (std::vector<std::string>{"TrayImage"}));
}

// ---- Persistence -----------------------------------------------------------

TEST_F(TrayFixture, NewInstanceHasTheDefaultsAndStoresNothing) {
  tray.Control_InitProperties();
  EXPECT_EQ(tray.TrayToolTip(), " Orvel anti-RSI ");
  EXPECT_EQ(tray.EventMode(), 0);
  EXPECT_EQ(tray.TrayImage(), nullptr);
  PropertyBag bag;
  // Values equal to their defaults are not written, so an untouched control leaves the bag empty.
  tray.Control_WriteProperties(bag);
  EXPECT_TRUE(bag.Values().empty());
}

TEST_F(TrayFixture, StoredSettingsRoundTrip) {
  const Picture icon = MakePicture(PictureType::Icon, 42);
  // There is no tooltip in this bag, so reading it must fall back to the default text.
  PropertyBag stored{{"EventMode", int32_t{1}}, {"TrayImage", icon}};
  tray.Control_ReadProperties(stored);
  EXPECT_EQ(tray.TrayImage(), icon) << "taken without conversion";
  EXPECT_EQ(tray.TrayToolTip(), " Orvel anti-RSI ");
  EXPECT_EQ(tray.EventMode(), 1);
  EXPECT_TRUE(images.log.empty());

  tray.SetTrayToolTip("Break in: 00:59:59");
  PropertyBag written;
  tray.Control_WriteProperties(written);
  // All three now differ from their defaults, so all three are written. The tooltip is stored
  // without the blanks that the shell record gets.
  EXPECT_EQ(written.Values().size(), 3u);
  EXPECT_EQ(std::get<std::string>(written.ReadProperty("TrayToolTip", std::string())),
            "Break in: 00:59:59");
  EXPECT_EQ(std::get<Picture>(written.ReadProperty("TrayImage", Picture{})), icon);
}

// The tooltip is read before the event mode, so it keeps the stored text when the mode turns out
// not to be a number, while the mode keeps its old value.
TEST_F(TrayFixture, StoredValueOfTheWrongTypeShowsTheReadBox) {
  PropertyBag stored{{"TrayToolTip", std::string("tip")}, {"EventMode", std::string("one")}};
  tray.Control_ReadProperties(stored);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray.ReadProperties: not a number");
  EXPECT_EQ(toolkit.boxes[0].style, box::Critical);
  EXPECT_EQ(toolkit.boxes[0].title, "rsitempolino");
  EXPECT_EQ(tray.TrayToolTip(), "tip") << "steps before the failure keep their effect";
  EXPECT_EQ(tray.EventMode(), 0);
}

}  // namespace

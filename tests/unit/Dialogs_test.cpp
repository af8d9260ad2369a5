#include "ui/info/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/DefaultSettings.h"
#include "fakes/FakeDialogViews.h"
#include "fakes/FakeRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "settings/SettingsStore.h"

namespace {

// Hands out fresh views; a test says what the user does while each is shown.
struct FakeViews : IDialogViews {
  // Either callback may stay empty; the view is then shown and nothing is clicked.
  std::function<void(FakeInstellingenView&)> onSettings;
  std::function<void(FakeAboutView&)> onAbout;
  int created = 0;
  int alive = 0;

  // Adds a count of living objects to any fake view. It holds a reference to the factory's
  // counter, so the factory must outlive its views.
  template <typename View>
  struct Counted : View {
    int& alive;
    explicit Counted(int& a) : alive(a) { ++alive; }
    ~Counted() override { --alive; }
  };

  std::unique_ptr<IInstellingenView> CreateInstellingen() override {
    ++created;
    auto view = std::make_unique<Counted<FakeInstellingenView>>(alive);
    // The raw pointer is taken before ownership goes to the caller. It stays valid in the callback
    // because returning the unique_ptr moves the pointer, not the view.
    FakeInstellingenView* v = view.get();
    view->form.onShowModal = [this, v] {
      if (onSettings) onSettings(*v);
    };
    return view;
  }
  std::unique_ptr<IAboutView> CreateAbout() override {
    ++created;
    auto view = std::make_unique<Counted<FakeAboutView>>(alive);
    FakeAboutView* v = view.get();
    view->form.onShowModal = [this, v] {
      if (onAbout) onAbout(*v);
    };
    return view;
  }
  std::unique_ptr<IOefeningenView> CreateOefeningen() override {
    ++created;
    auto view = std::make_unique<Counted<FakeOefeningenView>>(alive);
    // There is no hook for this window: the user closes it as soon as it is shown.
    view->form.onShowModal = [v = view.get()] { v->form.RequestClose(UnloadReason::ByUser); };
    return view;
  }
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultSettings(); }
  FakeViews views;
  FakeToolkit toolkit;
  RecordingShell shell;
  FakeControl lblBreak, lblPauzeTijd;
  std::vector<int> saved;
  Dialogs dialogs{views, toolkit, shell, lblBreak, lblPauzeTijd,
                  [this](int chk) { saved.push_back(chk); }, {},
                  {"mailto:a@example.org", "https://example.org/"}};
};

TEST_F(DialogsTest, EachOpeningOfTheSettingsDialogStartsFresh) {
  std::vector<int> startupSeen;
  views.onSettings = [&](FakeInstellingenView& v) {
    // Read before anything is changed, so this is the state the dialog opened with. The first
    // round clears the box, yet the second must again find 1.
    startupSeen.push_back(v.startup.Value());
    EXPECT_EQ(v.work.Caption(), std::to_string(modGlobals.g_TijdTotPauze)) << "activated";
    v.work.SetCaption("1800");
    v.startup.SetValue(0);
    v.handlers->btnOK_Click();
  };
  dialogs.ShowInstellingen();
  EXPECT_EQ(saved, std::vector<int>{0});
  EXPECT_EQ(modGlobals.g_TijdTotPauze, 1800);
  EXPECT_EQ(lblBreak.Caption(), "00:30:00");
  EXPECT_EQ(lblPauzeTijd.Caption(), "00:05:00 uur");
  EXPECT_EQ(views.alive, 0) << "the view is discarded once closed";

  dialogs.ShowInstellingen();
  EXPECT_EQ(startupSeen, (std::vector<int>{1, 1})) << "checked again at the next opening";
  EXPECT_EQ(views.created, 2);
  EXPECT_EQ(views.alive, 0);
}

// The dialog with the real store routine on an in-memory registry.
TEST(SettingsDialogStartupBox, OpensCheckedForANewUserThenShowsWhetherTheEntryIsInForce) {
  SetDefaultSettings();
  FakeViews views;
  FakeToolkit toolkit;
  RecordingShell shell;
  FakeControl lblBreak, lblPauzeTijd;
  FakeRegistry registry;
  FakeRuntime runtime;
  Dialogs dialogs{views, toolkit, shell, lblBreak, lblPauzeTijd,
                  [&](int chk) { SafeGlobalsToRegistry(registry, runtime, toolkit, chk); },
                  [&] { return StartupBoxChecked(registry, runtime); }};
  const char* const run = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
  std::vector<int> seen;
  const auto ok = [&](std::function<void(FakeInstellingenView&)> change) {
    views.onSettings = [&, change](FakeInstellingenView& v) {
      seen.push_back(v.startup.Value());
      change(v);
      v.handlers->btnOK_Click();
    };
    dialogs.ShowInstellingen();
  };
  // Never confirmed: the box opens checked, so the first Ok enters log-on start.
  ok([](FakeInstellingenView&) {});
  EXPECT_TRUE(registry.Value(run, "RSITempolino"));
  ok([](FakeInstellingenView& v) { v.startup.SetValue(1); });
  EXPECT_TRUE(registry.Value(run, "RSITempolino"));
  ok([](FakeInstellingenView& v) { v.startup.SetValue(0); });  // cleared, Ok
  EXPECT_FALSE(registry.Value(run, "RSITempolino"));
  ok([](FakeInstellingenView& v) { v.message.SetCaption("Stretch!"); });  // a later Ok
  EXPECT_FALSE(registry.Value(run, "RSITempolino")) << "the entry stays absent";
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(modGlobals.g_Message, "Stretch!");
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(DialogsTest, AboutBoxForwardsLinkClicksToTheShell) {
  views.onAbout = [&](FakeAboutView& v) {
    v.handlers->Label1_Click(4);
    v.handlers->Command1_Click();
  };
  dialogs.ShowAbout();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].file, "https://example.org/");
  EXPECT_EQ(views.alive, 0);
}

TEST_F(DialogsTest, TipsWindowIsShownAndDiscarded) {
  dialogs.ShowOefeningen();
  EXPECT_EQ(views.created, 1);
  EXPECT_EQ(views.alive, 0);
}

TEST(TipsText, FourLinesOf495CharactersEndedByCrLf) {
  const std::string& text = frmOefeningen::Text1();
  EXPECT_EQ(text.size(), 495u);
  std::vector<std::string> lines;
  size_t from = 0;
  // Cuts the text at each CR LF and moves on by two characters. After the loop, from stands behind
  // the last pair, so it equals the size only if nothing follows that pair.
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  EXPECT_EQ(from, text.size()) << "the text ends with CR LF";
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].back(), ' ');
  // Four pairs were found above, so a total of four line feeds means that each belongs to a pair;
  // the next line does the same for carriage returns.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "no bare line feed";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4);
}

}  // namespace

/*
 * Drives the About box through the handlers that frmAbout registers with its view when it is
 * built. A click on a link label becomes one shell call, and the shell's result decides whether a
 * message box follows. The remaining tests cover the credit line and how the link targets are
 * chosen when the home page or mail address is empty.
 */
#include "ui/info/frmAbout.h"

#include <gtest/gtest.h>

#include <optional>

#include "fakes/FakeDialogViews.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeToolkit.h"
#include "platform/MsgBox.h"

namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  FakeAboutView view;
  FakeToolkit toolkit;
  RecordingShell shell;
  // Built after the three fakes it refers to, so it must stay below them. The links are the mail
  // target, opened by label 1, and then the home page, opened by label 4.
  frmAbout form{view, toolkit, shell, {"mailto:a@example.org", "https://example.org/"}};
};

TEST_F(AboutBoxTest, LinkLabelsOpenTheirTargetsAndTheOthersDoNothing) {
  const struct {
    int index;
    std::optional<std::string> target;  // nullopt: no call
  } cases[] = {{0, std::nullopt},
               {1, "mailto:a@example.org"},
               {2, std::nullopt},
               {3, std::nullopt},
               {4, "https://example.org/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    shell.calls.clear();
    view.handlers->Label1_Click(c.index);
    if (!c.target) {
      EXPECT_TRUE(shell.calls.empty());
      continue;
    }
    ASSERT_EQ(shell.calls.size(), 1u);
    const ShellExecuteCall& call = shell.calls[0];
    EXPECT_EQ(call.hwnd, &view.form);
    EXPECT_EQ(call.operation, std::nullopt);
    EXPECT_EQ(call.file, c.target);
    EXPECT_EQ(call.parameters, std::nullopt);
    EXPECT_EQ(call.directory, "c:\\");
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
  }
  EXPECT_TRUE(toolkit.boxes.empty());
  EXPECT_EQ(view.form.unloadCount, 0);
}

TEST_F(AboutBoxTest, CreditLineNamesTheAuthorAndTheMailLink) {
  // As a std::string the address can be tested for being empty, and it gives both branches below
  // the same type.
  const std::string email = TEMPOLINO_AUTHOR_EMAIL;
  EXPECT_EQ(frmAbout::CreditLine(),
            "By: " TEMPOLINO_AUTHOR_NAME + (email.empty() ? "" : " mailto:" + email));
}

// The packager's values where set, the README installed with the program
// where not (a credit line without an address opens it too).
TEST(AboutLinks, ThePackagersValuesOrTheInstalledReadme) {
  // The cases hold c_str() pointers into this string, so it must stay unchanged and in scope while
  // they are used.
  const std::string readme = "file:///usr/local/share/doc/rsitempolino/README.md";
  const struct {
    const char* homePage;
    const char* email;
    const char* mail;
    const char* home;
  } cases[] = {
      {"https://example.org/", "a@example.org", "mailto:a@example.org", "https://example.org/"},
      {"", "a@example.org", "mailto:a@example.org", readme.c_str()},
      {"", "", readme.c_str(), readme.c_str()},
      {"https://example.org/", "", "https://example.org/", "https://example.org/"},
  };
  for (const auto& c : cases) {
    // The mail link falls back to the home page and then to the readme, while the home page falls
    // back straight to the readme and never to the mail address.
    const AboutLinks links = MakeAboutLinks(c.homePage, c.email, readme);
    EXPECT_EQ(links.mail, c.mail) << c.homePage << " " << c.email;
    EXPECT_EQ(links.homePage, c.home) << c.homePage << " " << c.email;
  }
}

// A link the shell cannot open is told, once per click, with the link and why.
TEST_F(AboutBoxTest, ALinkTheShellCannotOpenIsToldInOneBox) {
  // ShellExecute reports success with a value above 32, so 42 shows no box. Some failure codes
  // have their own wording, and 0 shows that others are told by number.
  const struct {
    intptr_t result;
    int label;
    const char* box;  // nullptr: none
  } cases[] = {
      {42, 4, nullptr},
      {SE_ERR_NOASSOC, 1,
       "mailto:a@example.org could not be opened: no program on this computer is set up to open it."},
      {2, 4, "https://example.org/ could not be opened: it does not exist."},
      {5, 4, "https://example.org/ could not be opened: access is denied."},
      {0, 4, "https://example.org/ could not be opened: error 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    toolkit.boxes.clear();
    shell.result = c.result;
    // Label 1 in one case and label 4 in the others prove that the box names the link that was
    // clicked.
    view.handlers->Label1_Click(c.label);
    if (!c.box) {
      EXPECT_TRUE(toolkit.boxes.empty());
      continue;
    }
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].prompt, c.box);
    EXPECT_EQ(toolkit.boxes[0].style, box::Exclamation);
  }
}

TEST_F(AboutBoxTest, AShellThatCannotBeReachedShowsTheErrorBox) {
  shell.unreachable = true;
  view.handlers->Label1_Click(4);
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "There was an ERROR?");
  EXPECT_EQ(toolkit.boxes[0].style, 4144);
  EXPECT_EQ(toolkit.boxes[0].title, "Open URL Error");
  // The failure is cleared: the next click works as ever.
  shell.unreachable = false;
  view.handlers->Label1_Click(1);
  // The fake shell records the unreachable attempt too, so the failed click and this one make two
  // calls, with still just the first box.
  EXPECT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(toolkit.boxes.size(), 1u);
}

TEST_F(AboutBoxTest, OkAndTheCloseBoxBothClose) {
  view.handlers->Command1_Click();
  EXPECT_EQ(view.form.unloadCount, 1);
  // A second form on its own view starts with an unload count of 0, so the close box is measured
  // apart from the button.
  FakeAboutView other;
  frmAbout second(other, toolkit, shell, {});
  EXPECT_TRUE(other.form.RequestClose(UnloadReason::ByUser));
  EXPECT_EQ(other.form.unloadCount, 1);
}

}  // namespace

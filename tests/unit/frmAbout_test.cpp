/*
 * Drives the about box through the handlers it registers on a fake view and checks what reaches a
 * recording shell, the message boxes and the unload count. Clicks on labels 1 and 4 go to the
 * shell, and only a shell that cannot be reached leads to a box.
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
  // Declared last because it is built on the three fakes above, which must exist before it and
  // outlive it.
  frmAbout form{view, toolkit, shell};
};

TEST_F(AboutBoxTest, LinkLabelsOpenTheirTargetsAndTheOthersDoNothing) {
  const struct {
    int index;
    std::optional<std::string> target;  // nullopt: no call
  } cases[] = {{0, std::nullopt},
               {1, "mailto:" TEMPOLINO_AUTHOR_EMAIL},
               {2, std::nullopt},
               {3, std::nullopt},
               {4, TEMPOLINO_HOMEPAGE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Each case must see only its own call, as the shell keeps recording across clicks.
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
  EXPECT_EQ(frmAbout::CreditLine(),
            "By: " TEMPOLINO_AUTHOR_NAME " mailto:" TEMPOLINO_AUTHOR_EMAIL);
}

TEST_F(AboutBoxTest, ALinkTheShellCannotOpenShowsNothing) {
  // Here the shell answers with an error code, which the form ignores; the next test covers a call
  // that fails outright.
  shell.result = SE_ERR_NOASSOC;
  view.handlers->Label1_Click(1);
  view.handlers->Label1_Click(4);
  EXPECT_EQ(shell.calls.size(), 2u);
  EXPECT_TRUE(toolkit.boxes.empty());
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
  // The shell records the failed attempt too, so the count is two while the box count stays at
  // one.
  EXPECT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(toolkit.boxes.size(), 1u);
}

TEST_F(AboutBoxTest, OkAndTheCloseBoxBothClose) {
  view.handlers->Command1_Click();
  EXPECT_EQ(view.form.unloadCount, 1);
  // A second view gives the close box its own unload count, since Ok has already unloaded the
  // first.
  FakeAboutView other;
  frmAbout second(other, toolkit, shell);
  EXPECT_TRUE(other.form.RequestClose(UnloadReason::ByUser));
  EXPECT_EQ(other.form.unloadCount, 1);
}

}  // namespace

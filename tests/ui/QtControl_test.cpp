#include "adapters/qt/QtControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QWidget>

// A label on a window that is not shown gets its text when it is shown; the
// program reads the current caption all along.
TEST(QtControl, LabelOfAHiddenWindowShowsTheLatestCaption) {
  QWidget window;
  auto* label = new QLabel("0", &window);
  QtControl control(label);

  control.SetCaption(" 1");
  control.SetCaption(" 2");
  EXPECT_EQ(control.Caption(), " 2");

  window.show();
  EXPECT_EQ(label->text(), " 2") << "the shown window has the latest text";
  control.SetCaption(" 3");
  EXPECT_EQ(label->text(), " 3") << "a shown label changes at once";

  window.hide();
  control.SetCaption(" 4");
  EXPECT_EQ(control.Caption(), " 4");
  window.show();
  EXPECT_EQ(label->text(), " 4");

  // Set while shown after one kept while hidden: the older text never comes back.
  window.hide();
  control.SetCaption(" 5");
  window.show();
  control.SetCaption(" 6");
  window.hide();
  window.show();
  EXPECT_EQ(label->text(), " 6");
  EXPECT_EQ(control.Caption(), " 6");
}

// A label hidden on its own, in a shown window, gets its text when it is shown.
TEST(QtControl, HiddenLabelOnAShownWindow) {
  QWidget window;
  auto* label = new QLabel("0", &window);
  label->hide();
  window.show();
  QtControl control(label);
  control.SetCaption("later");
  EXPECT_EQ(control.Caption(), "later");
  control.SetVisible(true);
  EXPECT_EQ(label->text(), "later");
}

// An assistive tool that starts listening reads the texts of a hidden
// window's labels as they are now. (While one listens, captions are set at
// once; the end-to-end tests read a hidden main window's labels that way.)
TEST(QtControl, AssistiveToolStartingGetsTheTextsOfAHiddenWindow) {
  QWidget window;
  auto* label = new QLabel("0", &window);
  QtControl control(label);
  control.SetCaption("kept");
  ASSERT_FALSE(QAccessible::isActive());
  QAccessible::setActive(true);  // what the platform's bridge tells when a tool starts
  EXPECT_EQ(label->text(), "kept");
  EXPECT_FALSE(window.isVisible());
  QAccessible::setActive(false);
}

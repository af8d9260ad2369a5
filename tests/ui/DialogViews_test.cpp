// The settings dialog's, the About box's and the tips window's Qt views:
// geometry, texts, items, fonts, colours, and what the user's input does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "adapters/qt/QtAboutView.h"
#include "adapters/qt/QtDialogViews.h"
#include "adapters/qt/QtInstellingenView.h"
#include "adapters/qt/QtOefeningenView.h"
#include "adapters/qt/QtShellExecute.h"
#include "adapters/qt/QtToolkit.h"
#include "fakes/FakeShell.h"
#include "monitor/modGlobals.h"

namespace {

// Checks the dialogs' Qt views by building them fresh, finding their widgets by object name or
// through the view's accessors, and comparing what the widgets report with tables of expected
// values. Input is sent as synthetic events straight to a widget and handled before the sending
// call returns, so a result can be read on the next line. Tests that go through Dialogs open a
// modal window, which blocks the caller, so they start a timer first and let it act from inside
// the window's event loop. The settings run also writes the shared modGlobals record and resets it
// before filling it.
template <typename W = QWidget>
W* Child(QWidget* parent, const char* name) {
  // The search goes through the whole tree, so a control inside a frame is found too. A widget of
  // another type than W counts as missing. The failure recorded for a missing one does not stop
  // the test, so the caller gets null.
  W* w = parent->findChild<W*>(name);
  if (!w) ADD_FAILURE() << "no control " << name;
  return w;
}

// One row of a design table. The geometry is relative to the control's own parent. A null text
// ({}) leaves the text unchecked, while "" demands that it is empty.
struct Design {
  const char* name;
  QRect geometry;
  QString text;
};

// Check boxes and push buttons both come through QAbstractButton. A combo box matches none of the
// casts and gives a null string, which is why the tables leave the text of their lists null.
QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

void ExpectControls(QWidget* client, const std::vector<Design>& controls) {
  for (const Design& d : controls) {
    SCOPED_TRACE(d.name);
    QWidget* w = Child(client, d.name);
    // Child has already recorded the failure, so the remaining rows are still checked.
    if (!w) continue;
    EXPECT_EQ(w->geometry(), d.geometry);
    if (!d.text.isNull()) {
      EXPECT_EQ(TextOf(w), d.text);
    }
  }
}

// The design family comes first; the font actually used is one of the listed
// families, so a stand-in is installed where the design family is not.
void ExpectFont(QWidget* w, const QString& family, int pixels, bool bold, bool underline = false) {
  // A fatal assertion leaves only this helper; the calling test goes on with its next check.
  ASSERT_TRUE(w);
  SCOPED_TRACE(w->objectName().toStdString());
  const QFont f = w->font();
  ASSERT_FALSE(f.families().isEmpty());
  EXPECT_EQ(f.families().first(), family);
  // Qt reports -1 here for a font sized in points, so this also demands that the size was set in
  // pixels.
  EXPECT_EQ(f.pixelSize(), pixels);
  EXPECT_EQ(f.bold(), bold);
  EXPECT_EQ(f.underline(), underline);
  // The part before " [" is kept: "Helvetica [Adobe]" becomes "Helvetica", which can then be
  // compared with the plain names in the list.
  const QString used = QFontInfo(f).family().section(" [", 0, 0);  // without the foundry
  EXPECT_TRUE(f.families().contains(used)) << "resolved to " << used.toStdString();
}

// Sends one key press per character with key code 0. A line edit inserts the text carried by the
// event at its cursor, so the limit on typing applies just as it does to a user.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

// Sends only the press. A key that acts on its release, such as Space on a button, needs Release
// after it.
void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void Click(QWidget* w) {
  // The centre in the widget's own coordinates: 92.5, 8.5 for a label of 185 by 17.
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The button list of a release describes the state afterwards, so the left button is no longer
  // in it.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// ---- settings dialog --------------------------------------------------------

TEST(SettingsView, WindowAndControlsAsDesigned) {
  QtInstellingenView view;
  QWidget* window = view.Window().Widget();
  QWidget* c = view.Window().Client();
  EXPECT_EQ(view.Form().Caption(), "Settings");
  EXPECT_EQ(view.Form().ScaleWidth(), 453);
  EXPECT_EQ(view.Form().ScaleHeight(), 262);
  EXPECT_EQ(c->palette().color(QPalette::Window), QColor("#C0C0C0"));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // A fixed window has equal minimum and maximum sizes, so a difference shows that the user can
  // resize it.
  EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the border is sizable";

  ExpectControls(c, {
      {"Label1_1", {16, 24, 161, 17}, "Seconds to microbreak"},
      {"cmbMicropauzes", {213, 22, 81, 21}, {}},
      {"Label1_2", {296, 26, 58, 17}, "( 0 = off )"},
      {"Label1_0", {16, 48, 161, 17}, "Worktime (seconds):"},
      {"txtMiniBreak", {213, 48, 81, 19}, ""},
      {"Label2_0", {16, 67, 182, 25}, "Minimum breaktime every worktime (seconds):"},
      {"txtMinimumPauze", {213, 72, 81, 19}, ""},
      {"lblIgnore_2", {17, 97, 153, 25}, "Ignorebutton (seconds):"},
      {"cmbIgnoreTime", {213, 95, 81, 21}, {}},
      {"Label2_1", {16, 123, 145, 17}, "Breakmessage:"},
      {"txtPauzeKreet", {144, 120, 161, 19}, ""},
      {"chkMaxBreakScreen", {137, 148, 177, 13}, "Breakscreen is MAXimized"},
      {"chkStartup", {137, 170, 177, 13}, "Run on system startup"},
      {"Label3", {17, 186, 289, 33},
       "If you take breaks yourself the program will know this and start counting from the "
       "worktime again."},
      {"btnOK", {264, 223, 178, 32}, "Ok"},
  });
  // Buttons nested deeper in the client would be counted as well, and check boxes are not
  // QPushButtons.
  EXPECT_EQ(c->findChildren<QPushButton*>().size(), 1) << "no Cancel button";

  for (const char* name : {"Label1_1", "Label1_2", "Label1_0", "Label2_0", "lblIgnore_2",
                           "Label2_1", "chkMaxBreakScreen", "chkStartup"})
    ExpectFont(Child(c, name), "MS Sans Serif", 11, true);
  ExpectFont(Child(c, "Label3"), "Tahoma", 11, true);
  for (const char* name : {"txtMiniBreak", "cmbMicropauzes", "btnOK"})
    ExpectFont(Child(c, name), "MS Sans Serif", 11, false);
  for (const char* name : {"Label1_0", "Label3"}) {
    auto* label = Child<QLabel>(c, name);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_FALSE(label->autoFillBackground()) << "transparent";
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
  }
  for (const char* name : {"chkMaxBreakScreen", "chkStartup"}) {
    auto* box = Child<QCheckBox>(c, name);
    EXPECT_TRUE(box->isChecked());
    // What is drawn right of the text is the box's own background.
    const QImage image = box->grab().toImage();
    // The point is taken from the picture's own size, so it stays near the right edge if the grab
    // is scaled. For a box of 177 by 13 at scale 1 it is pixel 175, 6, past the end of the text.
    EXPECT_EQ(QColor(image.pixel(image.width() - 2, image.height() / 2)), QColor("#C0C0C0"));
  }
}

TEST(SettingsView, ListsHoldTheirItemsWithNothingSelected) {
  QtInstellingenView view;
  QWidget* c = view.Window().Client();
  auto* micro = Child<QComboBox>(c, "cmbMicropauzes");
  auto* ignore = Child<QComboBox>(c, "cmbIgnoreTime");
  EXPECT_EQ(Items(micro), QStringList({"0", "60", "120", "180", "240", "300", "360", "420",
                                       "480", "540", "600"}));
  EXPECT_EQ(Items(ignore), QStringList({"30", "60", "120", "180"}));
  EXPECT_FALSE(micro->isEditable());
  EXPECT_FALSE(ignore->isEditable());
  // Each item carries its seconds as a number next to its text, so "420" must hold 420. A shifted
  // or forgotten entry would show up here even when the texts are right.
  for (int i = 0; i < micro->count(); ++i)
    EXPECT_EQ(view.cmbMicropauzes().ItemData(i), micro->itemText(i).toInt());
  EXPECT_EQ(view.cmbMicropauzes().ListIndex(), -1);
  EXPECT_EQ(view.cmbIgnoreTime().ListIndex(), -1);
  // The caption of a list is the text of its selected item, so it is empty while the index is -1.
  EXPECT_EQ(view.cmbIgnoreTime().Caption(), "");

  // An item added for a value the list does not offer, selected.
  view.cmbIgnoreTime().AddItem("300", 4);
  view.cmbIgnoreTime().SetItemData(4, 300);
  EXPECT_EQ(view.cmbIgnoreTime().ListIndex(), -1) << "adding selects nothing";
  view.cmbIgnoreTime().SetListIndex(4);
  EXPECT_EQ(ignore->currentText(), "300");
  EXPECT_EQ(view.cmbIgnoreTime().Caption(), "300");
}

TEST(SettingsView, ControlsStayPutWhenTheWindowIsResized) {
  QtInstellingenView view;
  QWidget* c = view.Window().Client();
  view.Form().SetVisible(true);
  QWidget* ok = Child(c, "btnOK");
  const QRect before = ok->geometry();
  view.Window().Widget()->resize(600, 400);
  // Lets pending resize and layout events run before sizes and positions are read.
  QApplication::processEvents();
  EXPECT_EQ(view.Window().Widget()->size(), QSize(600, 400));
  EXPECT_EQ(view.Form().ScaleWidth(), 600);
  EXPECT_EQ(ok->geometry(), before);
  // Shrinking is the harder case: at a height of 200 the button's top at 223 lies below the
  // window's edge, and still it must not be moved into view.
  view.Window().Widget()->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(ok->geometry(), before);
}

TEST(SettingsView, BreakMessageTypingStopsAtFiftyCharactersButLongerTextShowsWhole) {
  QtInstellingenView view;
  auto* edit = Child<QLineEdit>(view.Window().Client(), "txtPauzeKreet");
  const QString sixty(60, 'x');
  // A caption set by the program is not cut, unlike typed text, so a stored message longer than
  // fifty characters is not lost by opening the dialog.
  view.txtPauzeKreet().SetCaption(sixty.toStdString());
  EXPECT_EQ(edit->text(), sixty) << "a longer message from the store shows whole";
  Type(edit, "abc");
  EXPECT_EQ(edit->text(), sixty) << "no typing beyond the limit";
  // The cursor stands at the end after the text is set, so one character goes. The 59 left are
  // still over the limit, which shows that deleting is not blocked there.
  Key(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text().size(), 59) << "deleting works";

  // 45 characters leave room for five, so "01234" goes in and "56789" is dropped.
  view.txtPauzeKreet().SetCaption(std::string(45, 'm'));
  Type(edit, "0123456789");
  EXPECT_EQ(edit->text(), QString(45, 'm') + "01234");
  edit->setText("Break");
  edit->setCursorPosition(0);
  // "Break" takes 5 of the 50 places, so 45 of the 60 pasted characters fit. They land before it
  // because the cursor is at 0.
  edit->insert(QString(60, 'p'));  // a paste keeps what fits, where it was put
  EXPECT_EQ(edit->text(), QString(45, 'p') + "Break");
  EXPECT_EQ(view.txtPauzeKreet().Caption(), (QString(45, 'p') + "Break").toStdString());
}

// The handlers on the real view: activation through the window system, Ok
// through the button.
TEST(SettingsView, OpenedByTheDialogsItShowsTheRecordAndOkSaves) {
  // The record is global and outlives a test, so values left by an earlier one must go first.
  ResetGlobals();
  auto& g = modGlobals;
  g.g_TijdTotPauze = g.g_SecondsToBreak = 3600;
  g.g_MinimumPauze = 300;
  // 450 is not among the list's own items (0, 60, 120 and so on), so the dialog has to show a
  // value that the list does not offer.
  g.g_MicroPauzeTijd = g.g_SecondsToMicroBreak = 450;
  g.g_IgnoreTime = 60;
  // 55 characters is over the typing limit, to prove that opening and saving keeps a long message
  // whole.
  g.g_Message = std::string(55, 'L');
  g.g_MaximizeBreakScreen = false;

  QtDialogViews views;
  QtToolkit toolkit;
  RecordingShell shell;
  QLabel lblBreakWidget, lblPauzeWidget;
  QtControl lblBreak(&lblBreakWidget), lblPauzeTijd(&lblPauzeWidget);
  // Collects what the save callback receives; the startup box is cleared below, so one 0 is
  // expected.
  std::vector<int> saved;
  Dialogs dialogs(views, toolkit, shell, lblBreak, lblPauzeTijd,
                  [&](int chk) { saved.push_back(chk); });
  QStringList seen;
  bool pressed = false;
  // ShowInstellingen does not return until the dialog closes, so this timer reads and presses from
  // within the dialog's event loop. It repeats because the window may exist before its fields are
  // filled.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != "frmInstellingen" || !top->isVisible() || pressed) continue;
      auto* work = top->findChild<QLineEdit*>("txtMiniBreak");
      if (work->text().isEmpty()) return;  // not activated yet
      // The values are read before anything is changed, so they are what the dialog took from the
      // record.
      seen << work->text() << top->findChild<QComboBox*>("cmbMicropauzes")->currentText()
           << top->findChild<QComboBox*>("cmbIgnoreTime")->currentText()
           << top->findChild<QLineEdit*>("txtPauzeKreet")->text()
           << QString::number(top->findChild<QCheckBox*>("chkMaxBreakScreen")->isChecked())
           << QString::number(top->findChild<QCheckBox*>("chkStartup")->isChecked());
      work->setText("1800");
      top->findChild<QCheckBox*>("chkStartup")->setChecked(false);
      // Set before the click, so a later tick cannot read the fields or press Ok a second time.
      pressed = true;
      top->findChild<QPushButton*>("btnOK")->click();
    }
  });
  poll.start(20);
  // A fallback: if the fields never fill, the dialog is closed after five seconds. The test then
  // fails on an empty list instead of hanging.
  QTimer::singleShot(5000, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmInstellingen") top->close();
  });
  dialogs.ShowInstellingen();
  poll.stop();
  EXPECT_EQ(seen, QStringList({"3600", "450", "60", QString(55, 'L'), "0", "1"}));
  EXPECT_EQ(saved, std::vector<int>{0});
  EXPECT_EQ(g.g_TijdTotPauze, 1800);
  // Only the work time was edited; the other values must come through the save unchanged.
  EXPECT_EQ(g.g_MicroPauzeTijd, 450);
  EXPECT_EQ(g.g_Message, std::string(55, 'L'));
  // The main window's labels, as shown.
  lblBreakWidget.show();
  lblPauzeWidget.show();
  // The edited 1800 seconds give 00:30:00, and the 300 seconds of minimum break give 00:05:00.
  EXPECT_EQ(lblBreakWidget.text(), "00:30:00");
  EXPECT_EQ(lblPauzeWidget.text(), "00:05:00 uur");
}

// ---- About box --------------------------------------------------------------

struct RecordingAbout : IAboutEvents {
  // Labels and button share one list, so the order of clicks across both can be checked.
  std::vector<int> clicks;  // label indexes; -1 for the Ok button
  void Command1_Click() override { clicks.push_back(-1); }
  void Label1_Click(int index) override { clicks.push_back(index); }
};

TEST(AboutView, WindowAndLabelsAsDesigned) {
  QtAboutView view;
  QWidget* window = view.Window().Widget();
  QWidget* c = view.Window().Client();
  EXPECT_EQ(view.Form().Caption(), "About RSI Tempolino");
  EXPECT_EQ(view.Form().ScaleWidth(), 356);
  EXPECT_EQ(view.Form().ScaleHeight(), 271);
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed border";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(c->palette().color(QPalette::Window), QColor("#FFC080"));

  ExpectControls(c, {
      {"Label1_0", {32, 16, 185, 17}, "RSI Tempolino (v2.0)"},
      {"Label1_1", {32, 40, 265, 17}, QString::fromStdString(frmAbout::CreditLine())},
      {"Label1_2", {32, 64, 177, 17}, "Date: 2007-11-11"},
      {"Label1_3", {24, 88, 297, 97},
       "Microbreaks are the most important breaks to prevent RSI; it gives your blood the "
       "oppertunity to flow through the muscles of your arms and hands again. A microbreak is "
       "a break of about 5-15 seconds every 3 to 6 minutes. Let your arms rest along your "
       "sides or put them in a restposition in your lap."},
      {"Label1_4", {24, 184, 281, 89},
       "DISCLAIMER: THIS PROGRAM IS NOT ENOUGH TO PREVENT RSI, FOR MORE INFORMATION CLICK "
       "HERE"},
      {"Command1", {312, 240, 33, 25}, "Ok"},
  });
  for (int i = 0; i < 4; ++i) ExpectFont(view.Label1(i), "Tahoma", 11, true);
  ExpectFont(view.Label1(4), "Verdana", 11, true, true);
  // The plain labels are compared with the first one instead of a fixed colour, so only the two
  // link labels have a prescribed colour.
  const QColor text = view.Label1(0)->palette().color(QPalette::WindowText);
  EXPECT_EQ(view.Label1(1)->palette().color(QPalette::WindowText), QColor("#0000FF"));
  EXPECT_EQ(view.Label1(4)->palette().color(QPalette::WindowText), QColor("#FF0000"));
  for (int i : {0, 2, 3}) EXPECT_EQ(view.Label1(i)->palette().color(QPalette::WindowText), text);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(view.Label1(i)->wordWrap());
    EXPECT_FALSE(view.Label1(i)->autoFillBackground());
  }
}

TEST(AboutView, LinkLabelsHaveTheirOwnPointers) {
  QtAboutView view;
  // Qt sets this attribute on a widget that was given its own cursor; without it the parent's
  // pointer is used.
  for (int i : {0, 2, 3}) EXPECT_FALSE(view.Label1(i)->testAttribute(Qt::WA_SetCursor)) << i;
  const QCursor mail = view.Label1(1)->cursor();
  const QCursor web = view.Label1(4)->cursor();
  for (const QCursor& cur : {mail, web}) {
    // This shape means a custom picture and not one of the system's standard pointers.
    EXPECT_EQ(cur.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cur.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(cur.hotSpot(), QPoint(1, 1));
  }
  EXPECT_NE(mail.pixmap().toImage(), web.pixmap().toImage()) << "two different pictures";
}

TEST(AboutView, ClicksGoToTheHandlersWithTheLabelsIndex) {
  QtAboutView view;
  RecordingAbout handlers;
  view.SetHandlers(&handlers);
  view.Form().SetVisible(true);
  // The order is mixed so that an index cannot match by counting. Labels 0 and 3 have no pointer
  // of their own, yet their clicks are reported too.
  for (int i : {1, 4, 0, 3}) Click(view.Label1(i));
  view.Command1()->click();
  EXPECT_EQ(handlers.clicks, (std::vector<int>{1, 4, 0, 3, -1}));
}

TEST(AboutView, CloseBoxAndOkBothCloseTheModalBox) {
  QtDialogViews views;
  QtToolkit toolkit;
  RecordingShell shell;
  // Dialogs needs two label controls, but this test opens only the About box, so one control
  // without a widget serves for both.
  QtControl unused(nullptr);
  Dialogs dialogs(views, toolkit, shell, unused, unused, [](int) {});
  for (const bool viaOk : {true, false}) {
    // Queued before ShowAbout, which blocks; the timer fires inside the box's own event loop and
    // closes it by the button or by the window.
    QTimer::singleShot(100, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != "frmAbout" || !top->isVisible()) continue;
        if (viaOk) top->findChild<QPushButton*>("Command1")->click();
        else top->close();
      }
    });
    dialogs.ShowAbout();  // returns once the box has closed
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(top->objectName() == "frmAbout" && top->isVisible());
  }
}

// ---- keys on the dialogs' buttons -------------------------------------------

struct RecordingSettings : IInstellingenEvents {
  int oks = 0;
  void btnOK_Click() override { ++oks; }
};

// A Qt button clicks when Space is released, not when it is pressed, so the Space check needs both
// events.
void Release(QWidget* w, int key) {
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Enter, keypad Enter and Space each press the focused button once; Escape
// presses nothing and leaves the window open.
void ExpectKeysPress(QWidget* window, QPushButton* button, const std::function<int()>& presses) {
  window->show();
  button->setFocus();
  ASSERT_EQ(presses(), 0);
  Key(button, Qt::Key_Return);
  Release(button, Qt::Key_Return);
  EXPECT_EQ(presses(), 1) << "Return";
  // Built by hand because the keypad key has its own code and carries the keypad modifier, which
  // Key does not send.
  QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::sendEvent(button, &keypad);
  EXPECT_EQ(presses(), 2) << "keypad Enter";
  // The last argument marks the event as an auto-repeat, as a key held down produces; the count
  // must stay at 2.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(button, &held);
  EXPECT_EQ(presses(), 2) << "a held key presses once";
  Key(button, Qt::Key_Space);
  Release(button, Qt::Key_Space);
  EXPECT_EQ(presses(), 3) << "Space";
  Key(button, Qt::Key_Escape);
  // Escape goes to the window as well, because a QDialog closes on it by default.
  Key(window, Qt::Key_Escape);
  EXPECT_EQ(presses(), 3) << "Escape";
  EXPECT_TRUE(window->isVisible()) << "Escape does not close the window";
  window->hide();
}

TEST(DialogKeys, EnterAndSpacePressTheFocusedButton) {
  {
    SCOPED_TRACE("settings Ok");
    QtInstellingenView view;
    RecordingSettings handlers;
    view.SetHandlers(&handlers);
    ExpectKeysPress(view.Window().Widget(), view.btnOK(), [&] { return handlers.oks; });
  }
  {
    SCOPED_TRACE("About Ok");
    QtAboutView view;
    RecordingAbout handlers;
    view.SetHandlers(&handlers);
    ExpectKeysPress(view.Window().Widget(), view.Command1(),
                    [&] { return static_cast<int>(handlers.clicks.size()); });
  }
  for (const char* name : {"Command1_0", "Command2"}) {
    SCOPED_TRACE(name);
    QtOefeningenView view;
    auto* button = view.Window().Client()->findChild<QPushButton*>(name);
    ASSERT_TRUE(button);
    int clicks = 0;
    // No handlers are set on this view, so the button's own signal is counted.
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ExpectKeysPress(view.Window().Widget(), button, [&] { return clicks; });
  }
}

// ---- exercise tips window ---------------------------------------------------

TEST(TipsView, WindowAndControlsAsDesigned) {
  QtOefeningenView view;
  QWidget* window = view.Window().Widget();
  QWidget* c = view.Window().Client();
  EXPECT_EQ(view.Form().Caption(), "RSI Tempolino Pro - Anti RSI Oefeningen");
  EXPECT_EQ(view.Form().ScaleWidth(), 662);
  EXPECT_EQ(view.Form().ScaleHeight(), 338);
  EXPECT_NE(window->minimumSize(), window->maximumSize()) << "sizable";
  ExpectControls(c, {
      {"Label1", {9, 13, 378, 32}, "Anti-RSI Oefeningen"},
      {"Frame1", {7, 46, 647, 228}, "Oefening"},
      {"Command1_0", {196, 286, 143, 41}, "Volgende oefening"},
      {"Command2", {568, 283, 85, 41}, "Terug"},
  });
  ExpectFont(view.Label1(), "Arial", 21, false);
  QPlainTextEdit* text = view.Text1();
  // The text box lies inside the frame, so the geometry below is measured from the frame's corner
  // and not from the window's.
  EXPECT_EQ(text->parentWidget(), view.Frame1());
  EXPECT_EQ(text->geometry(), QRect(18, 22, 620, 174));
  ExpectFont(text, "Arial", 13, false);
  EXPECT_FALSE(text->isReadOnly());
  // Four lines, each ended by CR LF: 495 characters.
  const QString shown = text->toPlainText().replace("\n", "\r\n");
  EXPECT_EQ(shown.size(), 495);
  EXPECT_EQ(shown.toStdString(), frmOefeningen::Text1());
  EXPECT_EQ(text->document()->blockCount(), 5);  // the last line end opens an empty line
}

TEST(QtShell, OnlyTheDefaultActionAndAFileAreAccepted) {
  QtShellExecute shell;
  // A null action means the default one; a named action such as "print" is refused with this code,
  // even for a mail link.
  EXPECT_EQ(shell.ShellExecuteA(nullptr, "print", "mailto:a@b", nullptr, nullptr, 1),
            SE_ERR_NOASSOC);
  // By the ShellExecute convention a result of 32 or less means failure, so an empty file name
  // must not report success.
  EXPECT_LE(shell.ShellExecuteA(nullptr, nullptr, "", nullptr, nullptr, 1), 32);
}

}  // namespace

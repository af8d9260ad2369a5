/*
 * Builds the settings dialog in code: window, captions, fields, check boxes and the Ok button, at
 * fixed design positions. The constructor makes each input and binds it to the control member
 * through which the rest of the program reads and sets it. No settings are loaded or saved here; a
 * click on Ok goes to the handler given to SetHandlers, which also receives the form's own events.
 */
#include "adapters/qt/QtInstellingenView.h"

#include <QShortcut>

#include "adapters/qt/Accessible.h"
#include "adapters/qt/EnterPresses.h"
#include "adapters/qt/QtText.h"

namespace {

constexpr int kMessageLimit = 50;

// The parent owns the label, so the plain pointer returned is only for pairing it with a field.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, const QFont& font) {
  auto* label = new DesignLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  PlaceAt(label, left, top, width, height);
  return label;
}

// Each number is stored twice, as the text shown and as the item's data, so a choice can be read
// back as a number without parsing the text.
QComboBox* MakeList(QWidget* parent, const char* name, const QList<int>& numbers, int left,
                    int top, const QFont& font) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  box->setFont(font);
  for (int n : numbers) box->addItem(QString::number(n), n);
  box->setCurrentIndex(-1);  // nothing selected until the dialog is activated
  PlaceAt(box, left, top, 81, 21);
  return box;
}

// The height is fixed at 19; only place and width differ between fields.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width,
                    const QFont& font) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFont(font);
  PlaceAt(edit, left, top, width, 19);
  return edit;
}

// The check boxes share left edge, width and height, so only top is passed. The first spans 148 to
// 161 and the second starts at 170.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, int top,
                     const QFont& font) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setFont(font);
  // The grey goes into the palette role the box paints its background with, and shows only because
  // setAutoFillBackground is switched on below. It is the same grey as the form's.
  QPalette pal = box->palette();
  pal.setColor(box->backgroundRole(), QColor(0xC0, 0xC0, 0xC0));
  box->setPalette(pal);
  box->setAutoFillBackground(true);
  box->setChecked(true);  // checked when the form is created
  PlaceAt(box, 137, top, 177, 13);
  return box;
}

}  // namespace

QtInstellingenView::QtInstellingenView() {
  QWidget* window = form_.Widget();
  // Title, close and minimize boxes, no maximize box; the border is sizable.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
  window->setObjectName("frmInstellingen");
  form_.SetCaption(tx("Settings"));
  form_.SetClientSize(453, 262, false);
  // Repeats for the form what the window flags above say about its buttons; change the two
  // together.
  form_.SetFunctions({.move = true, .resize = true, .minimize = true, .close = true, .menu = true});
  form_.SetBackground(QColor(0xC0, 0xC0, 0xC0));

  QWidget* c = form_.Client();
  const QFont bold = DesignFont("MS Sans Serif", 8.25, true);
  const QFont plain = DesignFont("MS Sans Serif", 8.25);
  window->setFont(plain);

  // Each field and list is named by the caption before it, and comes after
  // it in the tree and in the Tab order.
  QLabel* caption = MakeLabel(c, "Label1_1", qtx("Seconds to microbreak"), 16, 24, 161, 17, bold);
  // Steps of 60 seconds from 0 to 600; 0 is the choice that the note beside the list calls off.
  QComboBox* micro = MakeList(c, "cmbMicropauzes",
                              {0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}, 213, 22,
                              plain);
  accessible::NameByCaption(caption, micro);
  cmbMicropauzes_.Bind(micro);
  MakeLabel(c, "Label1_2", qtx("( 0 = off )"), 296, 26, 58, 17, bold);
  caption = MakeLabel(c, "Label1_0", qtx("Worktime (seconds):"), 16, 48, 161, 17, bold);
  // caption and edit are reused from row to row, so NameByCaption and Bind have to run before the
  // next row assigns them.
  QLineEdit* edit = MakeEdit(c, "txtMiniBreak", 213, 48, 81, plain);
  accessible::NameByCaption(caption, edit);
  txtMiniBreak_.Bind(edit);
  caption = MakeLabel(c, "Label2_0", qtx("Minimum breaktime every worktime (seconds):"), 16, 67, 182,
                      25, bold);
  edit = MakeEdit(c, "txtMinimumPauze", 213, 72, 81, plain);
  accessible::NameByCaption(caption, edit);
  txtMinimumPauze_.Bind(edit);
  caption = MakeLabel(c, "lblIgnore_2", qtx("Ignorebutton (seconds):"), 17, 97, 153, 25, bold);
  // This list has no 0, so the shortest time it offers is 30 seconds.
  QComboBox* ignore = MakeList(c, "cmbIgnoreTime", {30, 60, 120, 180}, 213, 95, plain);
  accessible::NameByCaption(caption, ignore);
  cmbIgnoreTime_.Bind(ignore);
  caption = MakeLabel(c, "Label2_1", qtx("Breakmessage:"), 16, 123, 145, 17, bold);
  edit = MakeEdit(c, "txtPauzeKreet", 144, 120, 161, plain);
  accessible::NameByCaption(caption, edit);
  txtPauzeKreet_.Bind(edit);
  // Has to follow Bind: setting a limit throws while no line edit is bound. Typing stops at 50
  // characters, but a longer message set by the program stays whole.
  txtPauzeKreet_.SetMaxLength(kMessageLimit);
  chkMaxBreakScreen_.Bind(MakeCheck(c, "chkMaxBreakScreen", qtx("Breakscreen is MAXimized"),
                                            148, bold));
  chkStartup_.Bind(MakeCheck(c, "chkStartup", qtx("Run on system startup"), 170, bold));
  MakeLabel(c, "Label3",
            qtx("If you take breaks yourself the program will know this and start counting from "
                "the worktime again."),
            17, 186, 289, 33, DesignFont("Tahoma", 8.25, true));
  btnOK_ = new QPushButton(qtx("Ok"), c);
  btnOK_->setObjectName("btnOK");
  btnOK_->setFont(plain);
  PlaceAt(btnOK_, 264, 223, 178, 32);
  PressOnEnter(btnOK_);
  // handlers_ is read at the click, not when connecting, so SetHandlers may come after
  // construction; until then a click does nothing.
  QObject::connect(btnOK_, &QPushButton::clicked, [this] {
    if (handlers_) handlers_->btnOK_Click();
  });

  accessible::SetWindowRole(window, accessible::WindowRole::Dialog);
  // Escape does what the close box does: the dialog closes without saving.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  // The window is the shortcut's parent and the connection's context, so neither outlives it.
  QObject::connect(escape, &QShortcut::activated, window, [window] { window->close(); });
}

// One object serves both the Ok button and the form's events. The view keeps only the pointer, so
// the object must live as long as clicks can arrive.
void QtInstellingenView::SetHandlers(IInstellingenEvents* handlers) {
  handlers_ = handlers;
  form_.SetEvents(handlers);
}

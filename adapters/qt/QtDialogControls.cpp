/*
 * Puts Qt's line edit, check box and combo box behind the dialogs' control interfaces, and adds a
 * label that can be clicked. The wrappers cast the bound widget when they use it and throw a
 * Failure if it is missing or of another type, so binding has to come first. The text box keeps
 * its limit in a validator that belongs to the line edit and trims input while it is being edited.
 */
#include "adapters/qt/QtDialogControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QValidator>

#include "platform/Failure.h"
#include "text/Translate.h"

// Refuses an edit that makes the text longer than the limit; of a paste, as
// much is kept as fits. A text already longer than the limit may shrink.
class LengthLimit : public QValidator {
 public:
  // last_ is the length before the edit that validate is judging: it starts from the text already
  // there and moves on only when textChanged reports an accepted edit.
  LengthLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit) {
    last_ = edit->text().size();
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t.size(); });
  }
  bool programmatic = false;  // the program sets the text: take it whole
  State validate(QString& input, int& pos) const override {
    if (programmatic) return Acceptable;
    // Growth counts, not length alone: replacing three selected characters by three others passes
    // even in a text over the limit.
    const qsizetype grown = input.size() - last_;
    if (grown <= 0 || input.size() <= limit_) return Acceptable;
    // With limit 5, text "abc" and "wxyz" pasted at its end, grown is 4, room 2 and excess 2:
    // input becomes "abcwx" and pos goes from 7 to 5. A text already over the limit has room 0, so
    // the whole insertion goes.
    const qsizetype room = std::max<qsizetype>(0, limit_ - last_);
    const qsizetype excess = std::min(grown - room, static_cast<qsizetype>(pos));
    input.remove(pos - excess, excess);  // the end of what was just inserted
    pos -= static_cast<int>(excess);
    return Acceptable;
  }

 private:
  int limit_;
  qsizetype last_ = 0;
};

void QtTextBox::SetMaxLength(int length) {
  auto* edit = qobject_cast<QLineEdit*>(widget());
  if (!edit) throw Failure(tx("no such control"));
  if (length < 0) throw Failure(tx("a property value that is not allowed"));
  maxLength_ = length;
  // Deleting the old validator first keeps limits from piling up on the edit; length 0 then leaves
  // it with none.
  delete edit->validator();
  limit_ = length > 0 ? new LengthLimit(edit, length) : nullptr;
  edit->setValidator(limit_);
}

void QtTextBox::SetCaption(const std::string& caption) {
  if (limit_) limit_->programmatic = true;
  QtControl::SetCaption(caption);
  if (limit_) limit_->programmatic = false;
}

QCheckBox* QtCheckBox::Box() const {
  auto* box = qobject_cast<QCheckBox*>(widget());
  if (!box) throw Failure(tx("no such control"));
  return box;
}

int QtCheckBox::Value() const { return Box()->isChecked() ? 1 : 0; }

// 2 is accepted too but shown as plainly checked, so Value gives 1 afterwards.
void QtCheckBox::SetValue(int value) {
  if (value < 0 || value > 2) throw Failure(tx("a property value that is not allowed"));
  Box()->setChecked(value != 0);
}

QComboBox* QtComboBox::Box() const {
  auto* box = qobject_cast<QComboBox*>(widget());
  if (!box) throw Failure(tx("no such control"));
  return box;
}

void QtComboBox::CheckIndex(int index) const {
  if (index < 0 || index >= Box()->count()) throw Failure(tx("no list item at this index"));
}

int QtComboBox::ListCount() const { return Box()->count(); }

// An index outside the list gives an empty string here, where ItemData throws.
std::string QtComboBox::List(int index) const {
  if (index < 0 || index >= Box()->count()) return {};
  return Box()->itemText(index).toStdString();
}

int QtComboBox::ItemData(int index) const {
  CheckIndex(index);
  return Box()->itemData(index).toInt();
}

int QtComboBox::ListIndex() const { return Box()->currentIndex(); }

// -1 is allowed and clears the selection.
void QtComboBox::SetListIndex(int index) {
  if (index < -1 || index >= Box()->count()) throw Failure(tx("a property value that is not allowed"));
  Box()->setCurrentIndex(index);
}

// A negative index or one past the end appends: in a list of 3, both -1 and 7 insert at 3. The
// item's number is 0 until SetItemData changes it.
void QtComboBox::AddItem(const std::string& item, int index) {
  QComboBox* box = Box();
  const int at = index < 0 || index > box->count() ? box->count() : index;
  const int selected = box->currentIndex();
  box->insertItem(at, QString::fromStdString(item), 0);
  // The first item of an empty list would become selected: keep none.
  if (selected < 0) box->setCurrentIndex(-1);
}

void QtComboBox::SetItemData(int index, int data) {
  CheckIndex(index);
  Box()->setItemData(index, data);
}

DesignLabel::DesignLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);
}

void DesignLabel::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  QLabel::mousePressEvent(e);
}

// A click needs the left button pressed and released inside the label; dragging off it cancels.
// onClick runs last, after pressed_ is reset and QLabel has handled the event.
void DesignLabel::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(e);
  if (click && onClick) onClick();
}

void DesignLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  // Around the text, not the whole (larger) box.
  frame.rect = fontMetrics()
                   .boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, text())
                   .adjusted(-2, -1, 2, 1)
                   .intersected(rect());
  // A text of 40 by 13 at the top-left corner gets a frame of 42 by 14: two pixels at the sides
  // and one above and below, less what falls outside the label.
  frame.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
}

#include "adapters/qt/QtControl.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <typeinfo>

#include "adapters/qt/TextFit.h"
#include "platform/Failure.h"
#include "text/Translate.h"

namespace {
QWidget* Checked(QWidget* w) {
  if (!w) throw Failure(tx("no such control"));
  return w;
}

// The text of a label nobody sees, kept until the label is shown or an
// assistive tool starts listening: a window that stays in the tray does no
// text work for captions that change every second.
class PendingText : public QObject, public QAccessible::ActivationObserver {
 public:
  explicit PendingText(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
    QAccessible::installActivationObserver(this);
  }
  ~PendingText() override { QAccessible::removeActivationObserver(this); }

  // The label's own, or null when it has none yet.
  static PendingText* Of(QLabel* label) {
    const QObjectList& children = label->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (typeid(**it) == typeid(PendingText)) return static_cast<PendingText*>(*it);
    return nullptr;
  }

  bool Has() const { return has_; }
  const std::string& Text() const { return text_; }
  void Keep(const std::string& text) {
    text_ = text;
    has_ = true;
  }
  void Drop() {
    has_ = false;
    text_.clear();
  }
  // Gives the label its text.
  void Apply() {
    if (!has_) return;
    has_ = false;
    label_->setText(QString::fromStdString(text_));
    text_.clear();
    if (label_->isVisible()) FitText(label_);
  }

  void accessibilityActiveChanged(bool active) override {
    if (active) Apply();
  }

 protected:
  // Installed after the label's text fitter, so it runs first: the label is
  // fitted to its current text.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) Apply();
    return false;
  }

 private:
  QLabel* label_;
  std::string text_;  // as the program gave it: converted only when shown
  bool has_ = false;
};
}  // namespace

std::string QtControl::Caption() const {
  QWidget* w = Checked(widget_);
  if (auto* l = qobject_cast<QLabel*>(w)) {
    const PendingText* pending = PendingText::Of(l);
    return pending && pending->Has() ? pending->Text() : l->text().toStdString();
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
  return w->windowTitle().toStdString();
}

void QtControl::SetCaption(const std::string& caption) {
  QWidget* w = Checked(widget_);
  auto* l = qobject_cast<QLabel*>(w);
  if (l && !l->isVisible() && !QAccessible::isActive()) {
    PendingText* pending = PendingText::Of(l);
    if (!pending) pending = new PendingText(l);
    pending->Keep(caption);
    return;
  }
  const QString text = QString::fromStdString(caption);
  if (l) {
    if (PendingText* pending = PendingText::Of(l)) pending->Drop();
    l->setText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
  else w->setWindowTitle(text);
  // A hidden control is fitted when it is shown: the texts of a window in
  // the tray, which change every second, cost no font work.
  if (w->isVisible()) FitText(w);
}

// A control's own visibility: shown unless hidden explicitly, whatever its window.
bool QtControl::Visible() const { return !Checked(widget_)->isHidden(); }
void QtControl::SetVisible(bool visible) { Checked(widget_)->setVisible(visible); }

int QtControl::Left() const { return AskedGeometry(Checked(widget_)).x(); }
int QtControl::Top() const { return AskedGeometry(Checked(widget_)).y(); }
int QtControl::Width() const { return AskedGeometry(Checked(widget_)).width(); }
int QtControl::Height() const { return AskedGeometry(Checked(widget_)).height(); }

void QtControl::SetLeft(int left) {
  QWidget* w = Checked(widget_);
  QRect box = AskedGeometry(w);
  box.moveLeft(left);
  PlaceFitted(w, box);
}

void QtControl::SetTop(int top) {
  QWidget* w = Checked(widget_);
  QRect box = AskedGeometry(w);
  box.moveTop(top);
  PlaceFitted(w, box);
}

void QtControl::SetWidth(int width) {
  QWidget* w = Checked(widget_);
  if (width < 0) throw Failure(tx("a property value that is not allowed"));
  QRect box = AskedGeometry(w);
  box.setWidth(width);
  PlaceFitted(w, box);
}

void QtControl::SetHeight(int height) {
  QWidget* w = Checked(widget_);
  if (height < 0) throw Failure(tx("a property value that is not allowed"));
  QRect box = AskedGeometry(w);
  box.setHeight(height);
  PlaceFitted(w, box);
}

void PlaceAt(QWidget* w, int left, int top, int width, int height) {
  PlaceFitted(w, QRect(left, top, width, height));
}

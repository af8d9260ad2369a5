#include "adapters/qt/QtControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "adapters/qt/TextFit.h"
#include "platform/Failure.h"

namespace {
QWidget* Checked(QWidget* w) {
  if (!w) throw Failure("no such control");
  return w;
}
}  // namespace

std::string QtControl::Caption() const {
  QWidget* w = Checked(widget_);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
  return w->windowTitle().toStdString();
}

void QtControl::SetCaption(const std::string& caption) {
  QWidget* w = Checked(widget_);
  const QString text = QString::fromStdString(caption);
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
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
  if (width < 0) throw Failure("a property value that is not allowed");
  QRect box = AskedGeometry(w);
  box.setWidth(width);
  PlaceFitted(w, box);
}

void QtControl::SetHeight(int height) {
  QWidget* w = Checked(widget_);
  if (height < 0) throw Failure("a property value that is not allowed");
  QRect box = AskedGeometry(w);
  box.setHeight(height);
  PlaceFitted(w, box);
}

void PlaceAt(QWidget* w, int left, int top, int width, int height) {
  PlaceFitted(w, QRect(left, top, width, height));
}

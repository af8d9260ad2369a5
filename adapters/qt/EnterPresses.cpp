/*
 * Turns Return and Enter key presses on a button into clicks through an event filter that is the
 * button's own child, so it is deleted with the button.
 */
#include "adapters/qt/EnterPresses.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

class EnterPresses : public QObject {
 public:
  explicit EnterPresses(QAbstractButton* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != button_ || e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries KeypadModifier, so that one is allowed; Ctrl+Return, for example,
    // passes on unhandled.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // A held key presses once.
    if (!key->isAutoRepeat() && button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QAbstractButton* button_;
};

}  // namespace

void PressOnEnter(QAbstractButton* button) {
  button->installEventFilter(new EnterPresses(button));
}

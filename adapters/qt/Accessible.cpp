/*
 * Replaces the accessibility interfaces Qt makes for chosen widgets with ones that report other
 * roles, names, values and children. The public functions at the end are the entry points: most go
 * through Install, which swaps the interface in Qt's registry at most once per type and widget.
 * Containers compute their children afresh at each query, so a widget marked by LeaveOut
 * disappears from its parent's list without further bookkeeping. Two event filters, owned by the
 * widgets they watch, add behaviour beside the interfaces: one reports a bar's new width, the
 * other opens links from the keyboard.
 */
#include "adapters/qt/Accessible.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <utility>

namespace accessible {
namespace {

// Name of the dynamic property that LeaveOut sets and Container::Kids reads. The mark lives on the
// child, while the filtering is done by the parent's interface.
constexpr char kLeftOut[] = "tempolinoLeftOut";

// Gives the widget the interface make() builds, in place of the one the
// toolkit made for it; an interface of type I it already has is kept.
template <class I, class Make>
I* Install(QWidget* widget, Make make) {
  // The query creates the toolkit's own interface when the widget has none yet, so there is
  // normally an old one to deal with.
  QAccessibleInterface* old = QAccessible::queryAccessibleInterface(widget);
  if (auto* mine = dynamic_cast<I*>(old)) return mine;
  // The old interface must leave Qt's registry first, because the registry keeps one interface per
  // object and later queries have to find the new one.
  if (old) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  I* iface = make();
  QAccessible::registerAccessibleInterface(iface);
  return iface;
}

// A window or a container: its role as set, its menu bar first, and only
// the children that are not left out.
class Container : public QAccessibleWidget {
 public:
  // The role is also kept in role_ because the base class takes its role only at construction,
  // while SetRole may change it later.
  Container(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role), role_(role) {}
  void SetRole(QAccessible::Role role) { role_ = role; }

  QAccessible::Role role() const override { return role_; }
  int childCount() const override { return static_cast<int>(Kids().size()); }
  QAccessibleInterface* child(int index) const override {
    // childCount, child, indexOfChild and childAt all work from Kids, so their indexes agree as
    // long as the widget's children do not change between calls.
    const QList<QWidget*> kids = Kids();
    if (index < 0 || index >= kids.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(kids.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The widget test makes the cast below valid. A widget that is left out gets -1 as well, since
    // Kids does not hold it.
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(Kids().indexOf(static_cast<QWidget*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QWidget*> kids = Kids();
    // The child painted last lies on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      QAccessibleInterface* c = QAccessible::queryAccessibleInterface(*it);
      if (c && c->isValid() && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }

 private:
  QList<QWidget*> Kids() const {
    // Menu bars are collected apart so that they come first, with the order inside each group
    // kept: label, menu bar, button is reported as menu bar, label, button.
    QList<QWidget*> bars, rest;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // Child windows, such as a dialog with this widget as parent, are windows of their own and
      // not part of this one's content. Menus and focus frames are skipped too.
      if (!w || w->isWindow() || qobject_cast<QMenu*>(w) || qobject_cast<QFocusFrame*>(w) ||
          w->property(kLeftOut).toBool())
        continue;
      (qobject_cast<QMenuBar*>(w) ? bars : rest).append(w);
    }
    return bars + rest;
  }

  QAccessible::Role role_;
};

// Shared by SetWindowRole and LeaveOut, which may come in either order: the second call finds the
// Container of the first and keeps its role. The role chosen here is just the starting one.
Container* ContainerOf(QWidget* w) {
  const QAccessible::Role role = w->isWindow() ? QAccessible::Window : QAccessible::Client;
  return Install<Container>(w, [&] { return new Container(w, role); });
}

// A drop-down list named by its caption (the toolkit names it after its
// current item on Linux), with its current item as value.
class NamedList : public QAccessibleWidget {
 public:
  explicit NamedList(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
      return widget()->accessibleName();
    // Without an accessible name, the current item serves as both name and value.
    if (t == QAccessible::Name || t == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    // Whether the list is open is read from its view each time, the same test doAction uses to
    // choose between closing and opening it.
    s.expanded = Box()->view()->isVisible();
    return s;
  }
  // The list of items, as the toolkit shows it when the list opens.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (Box()->view()->isVisible()) Box()->hidePopup();
    else Box()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// A label read as a name followed by its text.
class NamedValueLabel : public QAccessibleWidget {
 public:
  // The label's text is captured here, so the label must already show its design text, and not yet
  // a value, when NameWithValue is called.
  NamedValueLabel(QLabel* label, QString name)
      : QAccessibleWidget(label, QAccessible::StaticText), name_(std::move(name)),
        first_(label->text()) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString shown = static_cast<QLabel*>(widget())->text();
    return shown == first_ || shown.isEmpty() ? name_ : name_ + ' ' + shown;
  }

 private:
  QString name_;
  QString first_;  // the design text shown before the first value
};

// Sends a value change whenever the bar's width changes.
class BarWatch : public QObject {
 public:
  // The bar is the parent, so the watcher is destroyed with it and bar_ stays valid for the
  // watcher's whole life.
  explicit BarWatch(QWidget* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Without an assistive tool listening, no event is built, which keeps frequent resizes cheap.
    if (watched == bar_ && e->type() == QEvent::Resize && QAccessible::isActive()) {
      QAccessibleValueChangeEvent change(bar_, bar_->width());
      QAccessible::updateAccessibility(&change);
    }
    return false;
  }

 private:
  QWidget* bar_;
};

// Reads the progress from the geometry, with no counter of its own: the numeric interface speaks
// in pixels, the text in percent. A bar 150 wide in a track of 200 has value 150, maximum 200 and
// the text "75%".
class Bar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  Bar(QWidget* bar, QWidget* track, QString name)
      : QAccessibleWidget(bar, QAccessible::ProgressBar), track_(track), name_(std::move(name)) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return name_;
    if (t == QAccessible::Value) {
      const int max = track_ ? track_->width() : 0;
      // The division rounds down, so 1 of 3 pixels gives "33%". A track that is gone or has no
      // width gives an empty text instead of a division by zero.
      return max > 0 ? QString::number(100 * widget()->width() / max) + '%' : QString();
    }
    return QAccessibleWidget::text(t);
  }
  // What the bar holds (its own copy of a word) is read as its name.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // With two base classes, the value part lies at another address than the object itself, so the
    // cast is needed before the pointer becomes void*.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QVariant currentValue() const override { return widget()->width(); }
  void setCurrentValue(const QVariant&) override {}  // read only
  QVariant maximumValue() const override { return track_ ? track_->width() : 0; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // Becomes null when the track is destroyed before the bar; the maximum is then 0.
  QPointer<QWidget> track_;
  QString name_;
};

// Enter, Return or Space on a focused link opens it.
class LinkKeys : public QObject {
 public:
  // Owned by the label and installed as its filter. LinkLabel borrows the same object, so the
  // keyboard and the press action run the same function.
  LinkKeys(QLabel* label, std::function<void()> open)
      : QObject(label), label_(label), open_(std::move(open)) {
    label->installEventFilter(this);
  }
  void Open() const {
    if (open_) open_();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != label_ || e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const int k = key->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space) return false;
    // Enter on the numeric keypad carries the keypad modifier and is accepted. With Ctrl, Alt,
    // Shift or another modifier, the key goes on to the label.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // A key held down opens the link once; its repeats are swallowed without effect.
    if (!key->isAutoRepeat()) Open();
    return true;
  }

 private:
  QLabel* label_;
  std::function<void()> open_;
};

class LinkLabel : public QAccessibleWidget {
 public:
  LinkLabel(QLabel* label, LinkKeys* keys)
      : QAccessibleWidget(label, QAccessible::Link), keys_(keys) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) keys_->Open();
    else if (action == setFocusAction()) widget()->setFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  LinkKeys* keys_;
};

}  // namespace

QString WithoutColon(const QString& caption) {
  // Removes one colon at the end with the blanks around it: "Time : " becomes "Time", while the
  // colon in "a:b" stays.
  static const QRegularExpression kTrailing(QStringLiteral("\\s*:?\\s*$"));
  QString name = caption;
  name.remove(kTrailing);
  return name;
}

void SetWindowRole(QWidget* window, WindowRole role) {
  const QAccessible::Role r = role == WindowRole::Dialog  ? QAccessible::Dialog
                              : role == WindowRole::Alert ? QAccessible::AlertMessage
                                                          : QAccessible::Window;
  // Replaces just the role in the window's Container, so calling this again changes the role
  // without a new interface.
  ContainerOf(window)->SetRole(r);
}

void LeaveOut(QWidget* widget) {
  widget->setProperty(kLeftOut, true);
  // The toolkit's interface for the parent knows nothing of the mark, so the parent needs a
  // Container. The widget must therefore have its final parent by now; without one it is only
  // marked.
  if (QWidget* parent = widget->parentWidget()) ContainerOf(parent);
}

void NameByCaption(QLabel* caption, QWidget* field) {
  caption->setBuddy(field);
  // The name is a copy of the caption's text at this moment. If the caption changes later, this
  // function has to be called again.
  field->setAccessibleName(WithoutColon(caption->text()));
  if (auto* box = qobject_cast<QComboBox*>(field))
    Install<NamedList>(box, [box] { return new NamedList(box); });
}

void LinkCaption(QLabel* caption, QLabel* value) { caption->setBuddy(value); }

void NameWithValue(QLabel* label, const QString& name) {
  Install<NamedValueLabel>(label, [&] { return new NamedValueLabel(label, name); });
}

void ProgressBar(QWidget* bar, QWidget* track, const QString& name) {
  Install<Bar>(bar, [&] { return new Bar(bar, track, name); });
  new BarWatch(bar);
}

void Link(QLabel* label, std::function<void()> open) {
  label->setFocusPolicy(Qt::StrongFocus);
  // Made before the interface, which takes the pointer. The label owns the filter, so it must not
  // be deleted separately.
  auto* keys = new LinkKeys(label, std::move(open));
  Install<LinkLabel>(label, [&] { return new LinkLabel(label, keys); });
}

}  // namespace accessible

/*
 * Publishes a QMenu on the session bus as a tree of numbered items, preceded by one extra command
 * and a separator. The adaptor answers a host's calls by asking DBusMenu, which builds properties
 * and layout from the live actions each time. In the other direction, event filters on the menus
 * and the window notice changes, which are gathered into one announcement and compared with the
 * state last recorded. Actions get their ids when Children first meets them, so the walk made by
 * Export has to come before hosts can refer to them.
 */
#include "adapters/qt/DBusMenu.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

const QString kErrorInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// The bus can carry these structures only after registration, so the DBusMenu constructor calls
// this before it creates the adaptor. The static initialiser limits the work to once per process.
void RegisterTypes() {
  static const bool done = [] {
    qDBusRegisterMetaType<DBusMenuLayout>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<QList<DBusMenuItem>>();
    qDBusRegisterMetaType<DBusMenuItemKeys>();
    qDBusRegisterMetaType<QList<DBusMenuItemKeys>>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<QList<DBusMenuEvent>>();
    return true;
  }();
  (void)done;
}

// The caption as a person reads it: without the access-key marks.
QString PlainText(const QString& caption) {
  // "&Open" gives "Open" and "A && B" gives "A & B": a mark is skipped and the character after it
  // is kept, whatever it is. A single mark at the very end is dropped.
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == u'&') continue;
    out += caption[i];
  }
  return out;
}

QVariantMap Only(const QVariantMap& properties, const QStringList& names) {
  // An empty list of names asks for all properties. Names the item does not have are skipped
  // without an error.
  if (names.isEmpty()) return properties;
  QVariantMap out;
  for (const QString& name : names)
    if (properties.contains(name)) out.insert(name, properties.value(name));
  return out;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayout& item) {
  arg.beginStructure();
  arg << item.id << item.properties;
  arg.beginArray(qMetaTypeId<QDBusVariant>());
  // A D-Bus signature cannot refer to itself, so each child travels inside a variant. Writing that
  // variant calls this operator again for the child's own children.
  for (const DBusMenuLayout& child : item.children) arg << QDBusVariant(QVariant::fromValue(child));
  arg.endArray();
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayout& item) {
  arg.beginStructure();
  arg >> item.id >> item.properties;
  // The target may hold children from earlier use, and the loop below only appends.
  item.children.clear();
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    arg >> child;
    DBusMenuLayout layout;
    // A structure inside a received variant arrives as a QDBusArgument still to be decoded, and
    // this reads it level by level.
    child.variant().value<QDBusArgument>() >> layout;
    item.children.append(layout);
  }
  arg.endArray();
  arg.endStructure();
  return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& item) {
  arg.beginStructure();
  arg << item.id << item.properties;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& item) {
  arg.beginStructure();
  arg >> item.id >> item.properties;
  arg.endStructure();
  return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemKeys& item) {
  arg.beginStructure();
  arg << item.id << item.names;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemKeys& item) {
  arg.beginStructure();
  arg >> item.id >> item.names;
  arg.endStructure();
  return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event) {
  arg.beginStructure();
  arg << event.id << event.eventId << event.data << event.timestamp;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event) {
  arg.beginStructure();
  // The order must match the one in the writing operator, since the fields of a D-Bus structure
  // are told apart by position alone.
  arg >> event.id >> event.eventId >> event.data >> event.timestamp;
  arg.endStructure();
  return arg;
}

// ---- the interface ----------------------------------------------------------

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenu* menu) : QDBusAbstractAdaptor(menu), menu_(menu) {}

QString DBusMenuAdaptor::TextDirection() const {
  return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                               : QStringLiteral("ltr");
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayout& layout) {
  // Ids come from the host and may belong to an action destroyed since its last read, so they are
  // checked before use.
  if (!menu_->Known(parentId)) {
    sendErrorReply(kErrorInvalidArgs, QStringLiteral("no menu item %1").arg(parentId));
    return 0;
  }
  layout = menu_->Layout(parentId, recursionDepth, propertyNames);
  // The layout goes back through the reference parameter, and the returned revision tells the host
  // which LayoutUpdated it corresponds to.
  return menu_->revision_;
}

QList<DBusMenuItem> DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                  const QStringList& propertyNames) {
  QList<DBusMenuItem> out;
  // Unknown ids are left out of the answer, so one outdated id does not spoil the whole request.
  for (int id : ids)
    if (menu_->Known(id)) out.append({id, Only(menu_->Properties(id), propertyNames)});
  return out;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
  const QVariantMap properties = menu_->Known(id) ? menu_->Properties(id) : QVariantMap{};
  if (!properties.contains(name)) {
    sendErrorReply(kErrorInvalidArgs, QStringLiteral("no property %1 of item %2").arg(name).arg(id));
    // The error reply has already been sent; this value only satisfies the return type.
    return QDBusVariant(QVariant(QString()));
  }
  return QDBusVariant(properties.value(name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  if (!menu_->Known(id)) {
    sendErrorReply(kErrorInvalidArgs, QStringLiteral("no menu item %1").arg(id));
    return;
  }
  // Other event names are accepted and answered but have no effect.
  if (eventId == QLatin1String("clicked")) menu_->Clicked(id);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<DBusMenuEvent>& events) {
  QList<int> errors;
  for (const DBusMenuEvent& event : events) {
    // An unknown id is reported back while the remaining events of the group are still carried
    // out.
    if (!menu_->Known(event.id)) errors.append(event.id);
    else if (event.eventId == QLatin1String("clicked")) menu_->Clicked(event.id);
  }
  return errors;
}

bool DBusMenuAdaptor::AboutToShow(int) { return false; }  // the items are always current

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
  idErrors.clear();
  for (int id : ids)
    if (!menu_->Known(id)) idErrors.append(id);
  // The empty list says that no item needs a fresh read; only unknown ids are reported, through
  // idErrors.
  return {};
}

// ---- the menu ---------------------------------------------------------------

DBusMenu::DBusMenu(const QString& firstCaption, std::function<void()> first, QMenu* menu,
                   QWidget* window, QObject* parent)
    : QObject(parent),
      firstCaption_(firstCaption),
      first_(std::move(first)),
      menu_(menu),
      window_(window) {
  RegisterTypes();
  // The adaptor is a child of this object, which is how Qt finds it when Export registers the
  // object with ExportAdaptors.
  adaptor_ = new DBusMenuAdaptor(this);
  if (menu_) Watch(menu_);
  // The window is watched because its enabled state enters the properties of the menu's actions.
  if (window_) window_->installEventFilter(this);
}

DBusMenu::~DBusMenu() {
  // path_ is set only by a successful Export, so an object that was not registered is not
  // unregistered.
  if (!path_.isEmpty()) QDBusConnection::sessionBus().unregisterObject(path_);
}

bool DBusMenu::Export(const QString& path) {
  if (!QDBusConnection::sessionBus().registerObject(path, this, QDBusConnection::ExportAdaptors))
    return false;
  path_ = path;
  // What the hosts read from now on is what later announcements compare with.
  announced_.clear();
  // With nothing recorded yet, this call just stores the current state and hands out ids; it sends
  // no signal.
  Announce();
  return true;
}

// Translates Qt's access-key mark into the menu protocol's underscore: "&Save_as" becomes
// "_Save__as", and "A && B" becomes "A & B". Real underscores are doubled so that they are not
// read as marks, and a single "&" at the end is dropped.
QString DBusMenu::Label(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        out += u'&';
        ++i;
      } else if (i + 1 < caption.size()) {
        out += u'_';
      }
    } else if (c == u'_') {
      out += QStringLiteral("__");
    } else {
      out += c;
    }
  }
  return out;
}

// Action events go to the menu that holds the action, so each submenu needs the filter as well.
void DBusMenu::Watch(QMenu* menu) {
  menu->installEventFilter(this);
  for (QAction* action : menu->actions())
    if (action->menu()) Watch(action->menu());
}

bool DBusMenu::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
      // Adding or removing an action changes the tree itself, which calls for a new layout; the
      // other cases below affect properties only.
      layoutChanged_ = true;
      Changed();
      break;
    case QEvent::ActionChanged:
      Changed();
      break;
    case QEvent::EnabledChange:
      // The filter also sits on the menus, whose own enabled state is not part of the properties.
      if (watched == window_) Changed();
      break;
    default:
      break;
  }
  // The filter only observes; returning true would keep the menu or the window from handling its
  // own event.
  return false;
}

void DBusMenu::Changed() {
  if (announcing_) return;
  announcing_ = true;
  // Several changes of one handler (pause: one item hidden, another shown)
  // go out as one announcement.
  QTimer::singleShot(0, this, [this] {
    // Cleared before Announce runs, so a change that arrives from then on schedules another round.
    announcing_ = false;
    Announce();
  });
}

void DBusMenu::Announce() {
  std::map<int, QVariantMap> now;
  // The walk starts at the root and gives ids to actions not seen before, through Children.
  std::function<void(int)> walk = [&](int id) {
    now[id] = Properties(id);
    for (int child : Children(id)) walk(child);
  };
  walk(0);
  const bool layout = layoutChanged_;
  layoutChanged_ = false;
  QList<DBusMenuItem> updated;
  QList<DBusMenuItemKeys> removed;
  // After a layout change the host is told to read the tree again, so single differences are not
  // worked out.
  if (!layout && !announced_.empty()) {
    for (const auto& [id, properties] : now) {
      const auto was = announced_.find(id);
      // An item not recorded before is compared with an empty map, so all its properties count as
      // changed.
      const QVariantMap before = was == announced_.end() ? QVariantMap{} : was->second;
      QVariantMap changed;
      for (auto it = properties.begin(); it != properties.end(); ++it)
        if (before.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
      // Defaults are not stored, so a return to the default shows up as a missing key: disabling
      // an action sends enabled=false in the changed set, and enabling it again lists "enabled"
      // among the removed ones.
      QStringList gone;
      for (auto it = before.begin(); it != before.end(); ++it)
        if (!properties.contains(it.key())) gone.append(it.key());
      if (!changed.isEmpty()) updated.append({id, changed});
      if (!gone.isEmpty()) removed.append({id, gone});
    }
  }
  // Must be read before the next line fills announced_.
  const bool first = announced_.empty();
  announced_ = std::move(now);
  if (first || path_.isEmpty()) return;
  if (layout) {
    // The revision rises before it is sent, so a GetLayout that follows returns the same number.
    // Parent 0 stands for the whole tree.
    emit adaptor_->LayoutUpdated(++revision_, 0);
  } else if (!updated.isEmpty() || !removed.isEmpty()) {
    emit adaptor_->ItemsPropertiesUpdated(updated, removed);
  }
}

// The root, the first command and its separator are always known. Any other id needs an entry
// whose action still exists.
bool DBusMenu::Known(int id) const {
  if (id == 0 || id == kFirstId || id == kSeparatorId) return true;
  const auto it = actions_.find(id);
  return it != actions_.end() && it->second;
}

// An action keeps its id for life, so the ids a host remembers stay right when actions are added
// or moved around it.
int DBusMenu::IdOf(QAction* action) {
  const auto it = ids_.find(action);
  if (it != ids_.end()) return it.value();
  const int id = nextId_++;
  ids_.insert(action, id);
  // Both maps change together: ids_ leads from action to id, actions_ back again. When the action
  // is destroyed, its pointer serves only as a key to remove the two entries.
  actions_[id] = action;
  // A removed action's id is never used again.
  connect(action, &QObject::destroyed, this, [this, action, id] {
    ids_.remove(action);
    actions_.erase(id);
  });
  return id;
}

// Gives nullptr for an id that is unknown or has no submenu, which Children treats as an item
// without children.
QMenu* DBusMenu::SubmenuOf(int id) const {
  if (id == 0) return menu_;
  const auto it = actions_.find(id);
  return it != actions_.end() && it->second ? it->second->menu() : nullptr;
}

QList<int> DBusMenu::Children(int id) {
  QList<int> out;
  // The extra command and its separator exist only here, not in the QMenu, and come before its
  // actions.
  if (id == 0) out << kFirstId << kSeparatorId;
  if (QMenu* menu = SubmenuOf(id)) {
    for (QAction* action : menu->actions()) {
      out << IdOf(action);
      // A submenu added later is watched too (installing again changes nothing).
      if (action->menu()) action->menu()->installEventFilter(this);
    }
  }
  return out;
}

bool DBusMenu::Usable() const {
  // Commands are refused while the window is disabled or gone, or while a modal dialog waits for
  // an answer. Clicked asks at the moment of running.
  return window_ && window_->isEnabled() && !QApplication::activeModalWidget();
}

QVariantMap DBusMenu::Properties(int id) const {
  QVariantMap p;
  if (id == 0) {
    p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return p;
  }
  if (id == kSeparatorId) {
    p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    return p;
  }
  if (id == kFirstId) {
    p.insert(QStringLiteral("label"), Label(firstCaption_));
    p.insert(QStringLiteral("accessible-desc"), PlainText(firstCaption_));
    return p;
  }
  const auto it = actions_.find(id);
  QAction* action = it == actions_.end() ? nullptr : it->second.data();
  // An action that has gone yields an empty map.
  if (!action) return p;
  // Defaults (a standard item, visible and enabled, no check) are left out.
  if (!action->isVisible()) p.insert(QStringLiteral("visible"), false);
  // A separator needs no label, but a hidden one has already been given visible=false above.
  if (action->isSeparator()) {
    p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    return p;
  }
  p.insert(QStringLiteral("label"), Label(action->text()));
  p.insert(QStringLiteral("accessible-desc"), PlainText(action->text()));
  if (!action->isEnabled() || !window_ || !window_->isEnabled())
    p.insert(QStringLiteral("enabled"), false);
  if (action->isCheckable()) {
    p.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
    p.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
  }
  if (action->menu()) p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
  return p;
}

DBusMenuLayout DBusMenu::Layout(int id, int depth, const QStringList& names) {
  DBusMenuLayout layout;
  layout.id = id;
  layout.properties = Only(Properties(id), names);
  // Depth 0 gives the item alone, 1 adds its direct children, and a negative depth goes all the
  // way down. A negative value is passed on as -1, so it cannot reach 0 and stop the descent.
  if (depth != 0)
    for (int child : Children(id)) layout.children.append(Layout(child, depth < 0 ? -1 : depth - 1, names));
  return layout;
}

void DBusMenu::Clicked(int id) {
  // Run once the host's call has its answer: a command may open a dialog or
  // a question that waits for the user.
  QTimer::singleShot(0, this, [this, id] {
    if (id == kFirstId) {
      // The first command depends neither on the window's state nor on Usable, in keeping with its
      // properties, which do not include "enabled".
      if (first_) first_();
      return;
    }
    // Looked up only now, by id, because the action may have been destroyed between the host's
    // call and this moment.
    const auto it = actions_.find(id);
    QAction* action = it == actions_.end() ? nullptr : it->second.data();
    if (!action || action->isSeparator() || action->menu()) return;
    // The host may still show an older state, so the action's present state decides whether the
    // command runs.
    if (!action->isVisible() || !action->isEnabled() || !Usable()) return;
    action->trigger();
  });
}

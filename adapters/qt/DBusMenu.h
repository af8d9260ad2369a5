#pragma once
// A menu of the program as a com.canonical.dbusmenu object on the session
// bus: the menu a StatusNotifierItem host shows for the tray icon (the item's
// Menu property names it). Item 0 is the root. Its first item is a command of
// its own (such as opening the main window), then a separator, then the
// actions of a QMenu with their captions and access keys, check states,
// visibility and submenus, read from the actions themselves, so that they
// always show what the window's own menu shows; every change is announced.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;

// The types of the interface. Its methods and signals name them in full
// (QtDBus finds no alias names). One item and its children: (ia{sv}av).
struct DBusMenuLayout {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayout> children;
};
// One item's properties: (ia{sv}).
struct DBusMenuItem {
  int id = 0;
  QVariantMap properties;
};
// Property names an item no longer has: (ias).
struct DBusMenuItemKeys {
  int id = 0;
  QStringList names;
};
// One event of EventGroup: (isvu).
struct DBusMenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayout& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayout& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemKeys& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemKeys& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event);

Q_DECLARE_METATYPE(DBusMenuLayout)
Q_DECLARE_METATYPE(DBusMenuItem)
Q_DECLARE_METATYPE(DBusMenuItemKeys)
Q_DECLARE_METATYPE(DBusMenuEvent)

class DBusMenu;

// The com.canonical.dbusmenu interface of one menu.
class DBusMenuAdaptor : public QDBusAbstractAdaptor, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ Version)
  Q_PROPERTY(QString TextDirection READ TextDirection)
  Q_PROPERTY(QString Status READ Status)
  Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

 public:
  explicit DBusMenuAdaptor(DBusMenu* menu);

  uint Version() const { return 3; }
  QString TextDirection() const;
  QString Status() const { return QStringLiteral("normal"); }
  QStringList IconThemePath() const { return {}; }

 public slots:
  uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                 DBusMenuLayout& layout);
  QList<DBusMenuItem> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
  QDBusVariant GetProperty(int id, const QString& name);
  void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  QList<int> EventGroup(const QList<DBusMenuEvent>& events);
  bool AboutToShow(int id);
  QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  void ItemsPropertiesUpdated(QList<DBusMenuItem> updatedProps, QList<DBusMenuItemKeys> removedProps);
  void LayoutUpdated(uint revision, int parent);
  void ItemActivationRequested(int id, uint timestamp);

 private:
  DBusMenu* menu_;
};

class DBusMenu : public QObject {
  Q_OBJECT
 public:
  // first: the caption (with "&" before its access key) and the command of
  // the first item. menu: the actions that follow; their commands run only
  // while window takes input (no dialog or break window in front of it).
  DBusMenu(const QString& firstCaption, std::function<void()> first, QMenu* menu,
           QWidget* window, QObject* parent = nullptr);
  ~DBusMenu() override;

  // Exports the menu at path on the session bus; false when that fails.
  bool Export(const QString& path);
  QString Path() const { return path_; }

  // The dbusmenu label of a caption: "_" before the access key, "__" for a
  // lone underscore, "&&" as "&".
  static QString Label(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class DBusMenuAdaptor;
  static constexpr int kFirstId = 1;
  static constexpr int kSeparatorId = 2;

  // The items, by id: the first item, its separator, then one per action.
  bool Known(int id) const;
  QList<int> Children(int id);
  QVariantMap Properties(int id) const;
  DBusMenuLayout Layout(int id, int depth, const QStringList& names);
  int IdOf(QAction* action);
  QMenu* SubmenuOf(int id) const;
  bool Usable() const;
  void Clicked(int id);
  void Watch(QMenu* menu);
  void Changed();   // some item's properties: announced once events have run
  void Announce();  // what changed since the last announcement

  QString firstCaption_;
  std::function<void()> first_;
  QPointer<QMenu> menu_;
  QPointer<QWidget> window_;
  DBusMenuAdaptor* adaptor_;
  QString path_;
  std::map<int, QPointer<QAction>> actions_;
  QMap<QAction*, int> ids_;
  int nextId_ = 3;
  uint revision_ = 1;
  bool announcing_ = false;
  bool layoutChanged_ = false;
  std::map<int, QVariantMap> announced_;  // the properties hosts were last told
};

#pragma once
// One tray icon as a StatusNotifierItem on the session bus, the tray of the
// Wayland desktops (and of KDE on X11): registered with the
// org.kde.StatusNotifierWatcher, again whenever a watcher starts; its title,
// icon (by theme name and as pixels), tooltip, status and menu are
// properties, and the host's activation requests come back as clicks. Whether
// the watcher lists the item (a host may refuse it) is followed.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class DBusMenu;
class QDBusServiceWatcher;

struct SniPixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;  // ARGB32, network byte order, row by row
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
  QString iconName;
  SniPixmaps iconPixmap;
  QString title;
  QString text;
};

QDBusArgument& operator<<(QDBusArgument& arg, const SniPixmap& p);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniPixmap& p);
QDBusArgument& operator<<(QDBusArgument& arg, const SniToolTip& t);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniToolTip& t);

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

class StatusNotifierItem;

// The org.kde.StatusNotifierItem interface of one item.
class SniAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ Category)
  Q_PROPERTY(QString Id READ Id)
  Q_PROPERTY(QString Title READ Title)
  Q_PROPERTY(QString Status READ Status)
  Q_PROPERTY(int WindowId READ WindowId)
  Q_PROPERTY(QString IconName READ IconName)
  Q_PROPERTY(SniPixmaps IconPixmap READ IconPixmap)
  Q_PROPERTY(QString OverlayIconName READ Empty)
  Q_PROPERTY(SniPixmaps OverlayIconPixmap READ NoPixmaps)
  Q_PROPERTY(QString AttentionIconName READ Empty)
  Q_PROPERTY(SniPixmaps AttentionIconPixmap READ NoPixmaps)
  Q_PROPERTY(QString AttentionMovieName READ Empty)
  Q_PROPERTY(SniToolTip ToolTip READ ToolTip)
  // The dbusmenu object hosts show on a right click; "/NO_DBUSMENU" without
  // one (hosts then ask for the menu with ContextMenu).
  Q_PROPERTY(QDBusObjectPath Menu READ Menu)
  Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)

 public:
  explicit SniAdaptor(StatusNotifierItem* item);

  QString Category() const { return QStringLiteral("ApplicationStatus"); }
  QString Id() const;
  QString Title() const;
  QString Status() const { return QStringLiteral("Active"); }
  int WindowId() const { return 0; }
  QString IconName() const;
  SniPixmaps IconPixmap() const;
  QString Empty() const { return {}; }
  SniPixmaps NoPixmaps() const { return {}; }
  SniToolTip ToolTip() const;
  QDBusObjectPath Menu() const;
  bool ItemIsMenu() const { return false; }

 public slots:
  void Activate(int x, int y);
  void SecondaryActivate(int x, int y);
  void ContextMenu(int x, int y);
  void Scroll(int delta, const QString& orientation);

 signals:
  void NewTitle();
  void NewIcon();
  void NewAttentionIcon();
  void NewOverlayIcon();
  void NewToolTip();
  void NewStatus(const QString& status);

 private:
  StatusNotifierItem* item_;
};

class StatusNotifierItem : public QObject {
  Q_OBJECT
 public:
  enum class Click { Left, Right };

  // Registers the item on the session bus and with the watcher, if any.
  StatusNotifierItem(const QString& title, const QString& iconName, QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  void SetIcon(const QIcon& icon);
  void SetToolTip(const QString& text);
  // The menu hosts show for the item (the item takes it); given right after
  // construction, it is exported before the item registers.
  void SetMenu(DBusMenu* menu);
  // The bus name the item is registered under.
  QString ServiceName() const { return service_; }

  std::function<void(Click)> onClick;

  // Whether the watcher lists the item now (false until it says so), and a
  // call whenever that changes. A watcher that cannot tell counts as
  // listing an item it accepted; an item a watcher drops is registered
  // again and counts as listed for a few seconds meanwhile.
  bool Listed() const { return listed_; }
  std::function<void(bool listed)> onListedChanged;

  // Whether a watcher with at least one host is on the session bus now.
  static bool HostPresent();

 private slots:
  void CheckListedSlot();

 private:
  friend class SniAdaptor;
  void Register();
  void CheckListed();
  void Seen(bool listed);  // what the watcher's list says now
  void SetListed(bool listed);
  bool Names(const QString& entry) const;  // whether a watcher's entry is this item

  SniAdaptor* adaptor_;
  QDBusServiceWatcher* watcher_;
  QString title_, iconName_, tip_, service_;
  QIcon icon_;
  SniPixmaps pixmaps_;
  DBusMenu* menu_ = nullptr;
  bool listed_ = false;
  bool accepted_ = false;  // the watcher answered the registration without an error
  int registration_ = 0;   // answers of older registrations are not used
  bool seenListed_ = false;
  int relists_ = 0;
  QTimer relist_;
};

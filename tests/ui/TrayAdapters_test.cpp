// The tray control's Qt adapters on the offscreen platform: the shell's
// icons on QSystemTrayIcon, clicks back to the control's window as mouse
// messages, the control's surface, the image list and the program icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include "adapters/qt/ProgramIcon.h"
#include "adapters/qt/QtControlWindow.h"
#include "adapters/qt/QtImageList.h"
#include "adapters/qt/QtPicture.h"
#include "adapters/qt/QtShellNotify.h"
#include "fakes/FakeToolkit.h"
#include "fakes/FakeTrayParts.h"
#include "tray/PropertyBag.h"
#include "tray/Tray.h"

namespace {

// Records the X of every mouse move the window forwards.
struct MoveSink : IControlWindowEvents {
  std::vector<int> xs;
  // The X carries the number of a mouse message, not a position, so the cast gives back a whole
  // number exactly.
  void Control_MouseMove(int16_t, int16_t, float X, float) override { xs.push_back(static_cast<int>(X)); }
  void Control_Resize() override {}
};

// The flags say which fields count: callback message, icon and tip. With uID fixed at 1, the
// window handle and 1 name the icon that TrayIcon looks up. WM_MOUSEMOVE as the callback message
// makes clicks on the icon arrive as mouse moves, which is how MoveSink gets them.
NOTIFYICONDATAA Record(uint32_t hWnd, uint32_t hIcon, const std::string& tip) {
  NOTIFYICONDATAA nid;
  nid.cbSize = 88;
  nid.hWnd = hWnd;
  nid.uID = 1;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = WM_MOUSEMOVE;
  nid.hIcon = hIcon;
  SetTipText(nid, tip);
  return nid;
}

TEST(QtShellNotify, AddModifyDeleteOneIcon) {
  QtShellNotify shell;
  QtControlWindow window;
  const Picture icon = ProgramIconPicture();
  // The pixels are left unfilled, since only the cacheKey is compared to tell this icon from the
  // first.
  const Picture other = QtPicture::FromIcon(QIcon(QPixmap(32, 32)), QSize(32, 32));
  const uint32_t h = window.hWnd();

  // Nothing has been added for this window yet, so there is no icon to change and the call returns
  // 0.
  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_MODIFY, Record(h, icon->Handle(), " x ").Bytes()), 0);
  ASSERT_EQ(shell.Shell_NotifyIconA(NIM_ADD, Record(h, icon->Handle(), " Break in: 00:59:59 ").Bytes()), 1);
  QSystemTrayIcon* tray = shell.TrayIcon(h, 1);
  ASSERT_NE(tray, nullptr);
  EXPECT_TRUE(tray->isVisible());
  EXPECT_EQ(tray->toolTip(), "Break in: 00:59:59") << "without the blank padding";
  // Equal cache keys mean that the handle led back to the very icon of the picture, not to a
  // redrawn copy.
  EXPECT_EQ(tray->icon().cacheKey(), static_cast<QtPicture&>(*icon).Icon().cacheKey());
  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_ADD, Record(h, icon->Handle(), "").Bytes()), 0)
      << "one icon per window and identifier";

  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_MODIFY, Record(h, other->Handle(), "  Orvel anti-RSI  ").Bytes()), 1);
  EXPECT_EQ(tray->toolTip(), "Orvel anti-RSI");
  EXPECT_EQ(tray->icon().cacheKey(), static_cast<QtPicture&>(*other).Icon().cacheKey());
  // The tip is given as UTF-8 bytes and must come back as the same accented letters; the icon
  // handle 0 stands for no icon.
  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_MODIFY, Record(h, 0, "\xC3\xA9t\xC3\xA9").Bytes()), 1);
  EXPECT_EQ(tray->toolTip(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  EXPECT_FALSE(tray->icon().isNull()) << "no icon still keeps a place in the tray";

  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_DELETE, Record(h, 0, "").Bytes()), 1);
  EXPECT_EQ(shell.TrayIcon(h, 1), nullptr);
  // A second delete finds no icon and returns 0, as the early modify did.
  EXPECT_EQ(shell.Shell_NotifyIconA(NIM_DELETE, Record(h, 0, "").Bytes()), 0);
}

TEST(QtShellNotify, EachActivationBecomesAPressAndItsRelease) {
  QtShellNotify shell;
  QtControlWindow window;
  MoveSink sink;
  window.SetEvents(&sink);
  shell.Shell_NotifyIconA(NIM_ADD, Record(window.hWnd(), 0, "").Bytes());
  QSystemTrayIcon* tray = shell.TrayIcon(window.hWnd(), 1);
  ASSERT_NE(tray, nullptr);
  // No Qt menu is attached to the icon, so a right click is passed on as messages like the other
  // clicks.
  EXPECT_EQ(tray->contextMenu(), nullptr);

  // The numbers are Win32 mouse messages: 513 and 514 are left button down and up, 516 and 517 the
  // right button, 519 and 520 the middle one. A double click sends 515 and then the left button's
  // release, 514. An unknown reason sends nothing.
  const std::pair<QSystemTrayIcon::ActivationReason, std::vector<int>> cases[] = {
      {QSystemTrayIcon::Trigger, {513, 514}},     {QSystemTrayIcon::Context, {516, 517}},
      {QSystemTrayIcon::MiddleClick, {519, 520}}, {QSystemTrayIcon::DoubleClick, {515, 514}},
      {QSystemTrayIcon::Unknown, {}}};
  for (const auto& [reason, xs] : cases) {
    // Emptied for each reason, so a row is compared with its own messages alone.
    sink.xs.clear();
    emit tray->activated(reason);
    EXPECT_EQ(sink.xs, xs) << reason;
  }
  // sink is destroyed before window, so the window must let go of it first.
  window.SetEvents(nullptr);
}

// Joins the tray control to the real Qt adapters, while timers and message boxes come from the
// fake toolkit, so a test fires the timers by hand and can count the boxes.
class QtTray : public ::testing::Test {
 protected:
  QtTray() {
    PropertyBag stored{{"EventMode", int32_t{1}}, {"TrayImage", ProgramIconPicture()}};
    Tray1.Control_ReadProperties(stored);
    Tray1.MouseClick = [this](int32_t& Button) {
      // The click is noted before onClick runs, so it counts even when that handler removes the
      // icon.
      clicks.push_back(Button);
      if (onClick) onClick();
    };
  }
  // Looked up anew on each call, because the icon exists only while the control is shown;
  // afterwards this gives null.
  QSystemTrayIcon* Icon() { return shell.TrayIcon(window->hWnd(), 1); }

  FakeToolkit toolkit;
  TrayRuntime runtime;
  QtShellNotify shell;
  QtImageList images;
  QWidget host;
  // Owned by host as its Qt parent, hence no delete here. Tray1 is declared later and so is
  // destroyed first, while the window it refers to still exists.
  QtControlWindow* window = new QtControlWindow(&host);
  Tray Tray1{*window, shell, images, toolkit, runtime};
  std::vector<int32_t> clicks;
  std::function<void()> onClick;
};

TEST_F(QtTray, ClicksOnTheIconReachTheControlOnceEach) {
  Tray1.SetTrayToolTip("Break in: 00:59:59");
  Tray1.Show(true);
  ASSERT_NE(Icon(), nullptr);
  EXPECT_EQ(Icon()->toolTip(), "Break in: 00:59:59");
  // The press and release sent for one activation count as a single click, with button 1 for left.
  emit Icon()->activated(QSystemTrayIcon::Trigger);
  emit Icon()->activated(QSystemTrayIcon::Context);  // still busy
  EXPECT_EQ(clicks, (std::vector<int32_t>{1}));
  // Firing the control's timer ends the busy time without waiting, so the next click, button 2 for
  // right, is accepted.
  toolkit.timers.at(0)->Fire();
  emit Icon()->activated(QSystemTrayIcon::Context);
  EXPECT_EQ(clicks, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(QtTray, AHandlerThatRemovesTheIconDuringItsClickIsSafe) {
  Tray1.Show(true);
  // A QPointer turns null when its object is destroyed, which lets the test see when the icon
  // really goes.
  QPointer<QSystemTrayIcon> icon = Icon();
  onClick = [this] { Tray1.Show(false); };
  emit icon->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(clicks, (std::vector<int32_t>{1}));
  EXPECT_FALSE(Tray1.IsVisible());
  EXPECT_EQ(Icon(), nullptr);
  // The icon must outlive the signal it is still emitting, so its deletion is deferred; no event
  // loop runs here, so the deletion is carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(icon.isNull());
}

TEST_F(QtTray, SurfaceStays36By36AndShowsThePictureOverTheSystemColour) {
  // The host gets a colour of its own, so a surface that took over its parent's background would
  // fail the colour check below.
  QPalette warm = host.palette();
  warm.setColor(QPalette::Window, QColor("#FFE0C0"));
  host.setPalette(warm);
  host.setAutoFillBackground(true);
  host.resize(334, 162);
  // The position is taken over, but the requested 80 by 50 is not: the surface stays 36 by 36.
  window->setGeometry(304, 96, 80, 50);
  host.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->geometry(), QRect(304, 96, 36, 36));
  window->resize(10, 10);
  EXPECT_EQ(window->size(), QSize(36, 36));

  const QImage surface = window->grab().toImage();
  const QImage icon32 = ProgramIcon().pixmap(32, 32).toImage();
  const QColor system = QGuiApplication::palette().color(QPalette::Window);
  // The picture covers 0 to 31 in both directions, so 34, 34 lies in the strip that the surface
  // leaves around it.
  EXPECT_EQ(surface.pixelColor(34, 34), system) << "outside the picture";
  EXPECT_EQ(surface.pixelColor(16, 20), icon32.pixelColor(16, 20)) << "the picture at the top-left";
  // Shows that the point compared above belongs to the picture and is not just background.
  EXPECT_NE(surface.pixelColor(16, 20), system);
}

TEST_F(QtTray, BitmapBecomesA32By32IconThroughTheImageList) {
  // 64 by 48 is halved to 32 by 24, which leaves 8 of the 32 rows empty, 4 above and 4 below.
  // Hence row 16 is red and row 0 transparent.
  QPixmap wide(64, 48);
  wide.fill(Qt::red);
  Tray1.SetTrayImage(QtPicture::FromBitmap(wide));
  const Picture p = Tray1.TrayImage();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Type(), PictureType::Icon);
  EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(32, 32));
  // The image list is used only for the conversion and is empty again afterwards, so pictures do
  // not pile up in it.
  EXPECT_EQ(images.ListImages().Count(), 0);
  const QImage image = static_cast<QtPicture&>(*p).Pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(16, 0).alpha(), 0) << "kept its shape: 32 x 24, centred";

  Tray1.Show(true);
  EXPECT_EQ(Icon()->icon().cacheKey(), static_cast<QtPicture&>(*p).Icon().cacheKey());

  // A picture that is refused leads to one message box and leaves the earlier picture in place.
  Tray1.SetTrayImage(MakePicture(PictureType::Bitmap, 5));
  ASSERT_EQ(toolkit.boxes.size(), 1u);
  EXPECT_EQ(toolkit.boxes[0].prompt, "Tray Property Set TrayImage: the picture cannot be used");
  EXPECT_EQ(Tray1.TrayImage(), p);
}

TEST(ProgramIcon, EveryDrawnSizeIsBuiltIn) {
  const QIcon icon = ProgramIcon();
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {22, 22}, {32, 32}, {48, 48}}));
  for (int s : {16, 22, 32, 48}) {
    const QImage image = icon.pixmap(s, s).toImage();
    EXPECT_EQ(image.size(), QSize(s, s));
    EXPECT_EQ(image.pixelColor(0, s - 1).alpha(), 0) << s << ": transparent corner";
    // The point lies just below the middle, 8, 9 for size 16; the alpha must be near its full 255.
    EXPECT_GT(image.pixelColor(s / 2, s / 2 + 1).alpha(), 200) << s << ": solid face";
  }
  const Picture p = ProgramIconPicture();
  EXPECT_EQ(p->Type(), PictureType::Icon);
  EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(32, 32));
}

}  // namespace

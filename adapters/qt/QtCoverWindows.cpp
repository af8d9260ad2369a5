#include "adapters/qt/QtCoverWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "adapters/qt/NativeWindow.h"
#include "adapters/qt/OverlayMirror.h"
#include "adapters/qt/QtWindow.h"
#include "adapters/qt/QtText.h"

namespace {

class CoverWidget : public QWidget {
 public:
  CoverWidget() {
    setObjectName("cover");
    setWindowTitle(qtx("Break cover"));
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus;
    // A window manager that tiles would put the cover beside the break
    // screen on the break screen's monitor: the cover bypasses it and
    // stands where it is put.
    if (NativeWindowManagerTiles()) flags |= Qt::X11BypassWindowManagerHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The break screen's own background: the window colour it paints with.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);
    // Where the compositor offers it, on the overlay layer of its output,
    // above full-screen windows; the keyboard stays with the break screen.
    if (OverlayMirror::Available())
      overlay_ = std::make_unique<OverlayMirror>(
          this, OverlayMirror::Look{.captionBar = false, .takesKeyboard = false});
  }
  ~CoverWidget() override { overlay_.reset(); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Only the program, or the end of the session, closes a cover.
    if (closing_ || QtWindow::SessionEnding()) e->accept();
    else e->ignore();
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    NativeSetSkipTaskbar(this);
  }
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    // Once the window manager has put it on the screen, the break screen
    // goes above it again.
    if (!painted_) QtWindow::RaiseModal();
    painted_ = true;
  }

 public:
  bool closing_ = false;

 private:
  bool painted_ = false;
  std::unique_ptr<OverlayMirror> overlay_;
};

}  // namespace

QtCoverWindows::QtCoverWindows() = default;

QtCoverWindows::~QtCoverWindows() { Uncover(); }

void QtCoverWindows::CoverAllBut(const ScreenRect& keep) {
  const QRect kept(keep.Left, keep.Top, keep.Width, keep.Height);
  std::vector<QRect> wanted;
  // A monitor that shares pixels with the break screen's (a clone of
  // another size, overlapping monitors) shows the break screen there: a
  // cover on it would hide the break screen.
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    if (!area.isEmpty() && !area.intersects(kept) &&
        std::find(wanted.begin(), wanted.end(), area) == wanted.end())
      wanted.push_back(area);
  }
  // Covers of monitors that went, or that now hold the break screen, close.
  for (auto it = covers_.begin(); it != covers_.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->area) == wanted.end()) {
      static_cast<CoverWidget*>(it->window.get())->closing_ = true;
      it->window->close();
      it = covers_.erase(it);
    } else {
      ++it;
    }
  }
  // On Qt's Wayland platform no client places its windows: a cover is made
  // full-screen on its monitor, which the compositor honours.
  const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
  for (const QRect& area : wanted) {
    auto same = [&area](const Cover& c) { return c.area == area; };
    auto found = std::find_if(covers_.begin(), covers_.end(), same);
    if (found != covers_.end()) {
      found->window->raise();
      continue;
    }
    auto window = std::make_unique<CoverWidget>();
    // The geometry also tells the toolkit the monitor (it takes a window's
    // monitor from where it is).
    window->setGeometry(area);
    window->winId();
    NativeSetSkipTaskbar(window.get());
    // Not one of the program's group, whose tool windows (the main window,
    // the break screen) some window managers keep above its other windows:
    // the cover stands above the main window and below the break screen.
    NativeSetOwnGroup(window.get());
    if (wayland) {
      for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == area) window->setScreen(screen);
      window->showFullScreen();
    } else {
      window->show();
    }
    covers_.push_back({area, std::move(window)});
  }
}

void QtCoverWindows::Uncover() {
  for (Cover& c : covers_) {
    static_cast<CoverWidget*>(c.window.get())->closing_ = true;
    c.window->close();
  }
  // Frees the closed windows. A further call then finds an empty list and does nothing.
  covers_.clear();
}

std::vector<QWidget*> QtCoverWindows::Covers() const {
  std::vector<QWidget*> out;
  for (const Cover& c : covers_) out.push_back(c.window.get());
  return out;
}

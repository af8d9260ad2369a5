#include "adapters/qt/QtWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <vector>

#include "adapters/posix/FreeMemory.h"
#include "adapters/qt/Accessible.h"
#include "adapters/qt/CaptionBar.h"
#include "adapters/qt/NativeWindow.h"
#include "adapters/qt/OverlayMirror.h"
#include "platform/User32.h"

namespace {
// A shown window sends its hints again over its first second: the window
// manager takes it over a little after it is mapped.
constexpr int kNativeHintsRepeatedForMs = 1000;
// On Qt's Wayland platform the toolkit asks the compositor to activate a
// window whenever the focus moves into it, as it does when the menu that
// chose "To tray" closes; a compositor that handles that request after the
// minimize (GNOME, when busy) restores the window. So a window the program
// minimized is looked at this often, this many times: while it still has
// the keyboard (a minimized window has not) it is minimized again.
constexpr int kMinimizeLookMs = 250;
constexpr int kMinimizeLooks = 6;

bool OnWaylandPlatform() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

// A Wayland session, whichever platform the toolkit uses (Xwayland or not).
bool OnWaylandSession() {
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  return !wayland.isEmpty();
}

// The window placed by the compositor last, while it is shown.
QPointer<QWidget> g_placed;

bool g_sessionEnding = false;
// The window of ours that was activated last: activation counts only when it
// moves from one of our windows (or none) to another, not back from elsewhere.
QPointer<QWidget> g_lastActive;
std::vector<FormWidget*> g_forms;
// The windows shown modally now, the last one on top.
std::vector<QtWindow*> g_modal;
}  // namespace

FormWidget::FormWidget(QtWindow& owner) : QWidget(nullptr), owner_(owner) {
  g_forms.push_back(this);
  connect(this, &QObject::destroyed, [this] { std::erase(g_forms, this); });
}

bool FormWidget::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
      if (!isEnabled() && !g_modal.empty()) {
        // A window that takes no input while another is shown modally (a
        // click on it, the window manager's focus) hands the focus on to
        // that window, which comes to the front.
        QTimer::singleShot(0, [] { QtWindow::BringModalToFront(); });
        break;
      }
      owner_.Activated();
      break;
    case QEvent::WindowStateChange:
      owner_.StateChangedOutside();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void FormWidget::closeEvent(QCloseEvent* e) {
  if (owner_.unloaded_) {
    e->accept();
    return;
  }
  const int mode = QtWindow::SessionEnding() ? UnloadReason::SessionEnds : UnloadReason::ByUser;
  if (owner_.CloseRequested(mode)) e->accept();
  else e->ignore();
}

bool FormWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched == watchedHandle_ && e->type() == QEvent::Expose && awaitingExpose_ &&
      static_cast<QWindow*>(watched)->isExposed()) {
    awaitingExpose_ = false;  // the first expose after a show: the window is mapped
    owner_.PlaceOnWorkScreen();
    ScheduleNativeHints();
    owner_.StartIfPending();
  }
  return QWidget::eventFilter(watched, e);
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (owner_.client_) {
    const int caption = owner_.CaptionHeight();
    const int top = caption + (owner_.menuBar_ ? owner_.menuBar_->height() : 0);
    if (owner_.captionBar_) owner_.captionBar_->setGeometry(0, 0, width(), caption);
    if (owner_.menuBar_) owner_.menuBar_->setGeometry(0, caption, width(), top - caption);
    if (!owner_.fixed_) owner_.client_->setGeometry(0, top, width(), height() - top);
  }
  // A size change of a shown window is a resize event of the form.
  if (isVisible() && e->oldSize().isValid() && e->oldSize() != e->size() && owner_.events_ &&
      !owner_.unloaded_)
    owner_.events_->Form_Resize();
}

void FormWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (isVisible()) owner_.MovedOutside();
}

void FormWidget::DestroyNativeWindow() { destroy(); }

void FormWidget::setVisible(bool visible) {
  // Hints go on the native window before it is first mapped.
  if (visible) owner_.EnsureNativeWindow();
  QWidget::setVisible(visible);
  owner_.WatchMinimizeRequests(visible);
}

// The break windows come and go at every break: a while after a window of
// ours was hidden or closed, once Qt has dropped what it drew it with (and
// the main window, shown behind the break screen, is back in the tray), the
// heap's free memory goes back to the system, so that a break leaves the
// program as small as it was before. Each hiding starts the wait anew.
static void GiveBackSoon() {
  if (!QCoreApplication::instance()) return;
  static QPointer<QTimer> timer;  // gone with the application that owned it
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setInterval(std::chrono::milliseconds(500));
    QObject::connect(timer, &QTimer::timeout, [] { GiveBackFreeMemory(); });
  }
  timer->start();
}

void FormWidget::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  GiveBackSoon();
}

void FormWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The toolkit sets its own window-manager properties each time it maps the
  // window (sometimes a new native window): apply ours whenever it has been
  // mapped, which its expose tells.
  if (QWindow* handle = windowHandle(); handle && handle != watchedHandle_) {
    handle->installEventFilter(this);
    watchedHandle_ = handle;
  }
  awaitingExpose_ = true;
  ScheduleNativeHints();
  if (owner_.events_ && !owner_.unloaded_) owner_.events_->Form_Resize();
}

void FormWidget::ScheduleNativeHints() {
  // The window manager takes the window over a little after it is mapped;
  // the hints are idempotent, so they are sent again over the first second,
  // and the window's place is checked once the manager has put it somewhere.
  QPointer<FormWidget> self(this);
  for (int delay : {0, 100, 400, kNativeHintsRepeatedForMs}) {
    QTimer::singleShot(delay, this, [self, delay] {
      if (!self) return;
      self->owner_.ApplyNativeHints();
      if (delay > 0) self->owner_.Placed();
    });
  }
}

QtWindow::QtWindow() : form_(std::make_unique<FormWidget>(*this)) {
  client_ = new QWidget(form_.get());
  client_->setObjectName("client");
  // A window of its own unless the view says it is a dialog or an alert.
  accessible::SetWindowRole(form_.get(), accessible::WindowRole::Frame);
}

QtWindow::~QtWindow() {
  overlay_.reset();
  std::erase(g_modal, this);
  if (fullScreenBelow_) NativeGiveBackFullScreen(fullScreenBelow_);
  if (loop_) loop_->quit();
  events_ = nullptr;
  GiveBackSoon();
}

void QtWindow::SetClientSize(int width, int height, bool fixed) {
  fixed_ = fixed;
  clientWidth_ = width;
  clientHeight_ = height;
  ApplyClientSize();
}

void QtWindow::ApplyClientSize() const {
  const int width = clientWidth_, height = clientHeight_;
  const int caption = CaptionHeight();
  const int top = caption + (menuBar_ && menuMeasured_ ? menuBar_->sizeHint().height() : 0);
  if (captionBar_) captionBar_->setGeometry(0, 0, width, caption);
  if (menuBar_) menuBar_->setGeometry(0, caption, width, top - caption);
  client_->setGeometry(0, top, width, height);
  if (fixed_) {
    form_->setFixedSize(width, height + top);
  } else {
    form_->setMinimumSize(1, 1);
    form_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->resize(width, height + top);
  }
}

// Measuring the menu bar loads the fonts and lays its text out: that waits
// until the window is first shown or its outer size is asked for, so that a
// window that stays hidden (the main window in the tray) never does it. A
// window whose native window is made at its first show gets it with its
// final size.
void QtWindow::EnsureLayout() const {
  if (!menuBar_ || menuMeasured_) return;
  menuMeasured_ = true;
  // A native window resized before it was ever shown would be placed by its
  // client area's corner (the toolkit asks the window manager for static
  // gravity then): one made before the menu bar was measured is given up
  // and made anew, with the final size, when the window is shown.
  const bool remake = form_->testAttribute(Qt::WA_WState_Created) && !form_->isVisible();
  if (remake) form_->DestroyNativeWindow();
  ApplyClientSize();
  if (remake && wantedCorner_ && !placementPending_) form_->move(*wantedCorner_);
}

void QtWindow::EnsureNativeWindow() {
  EnsureLayout();
  MakeNativeWindow();
}

void QtWindow::MakeNativeWindow() {
  if (form_->testAttribute(Qt::WA_WState_Created)) return;
  form_->winId();
  for (auto& hint : nativeHints_) hint(form_.get());
}

void QtWindow::SetBackground(const QColor& colour, const QColor& text) {
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, colour);
  pal.setColor(QPalette::WindowText, text);
  client_->setPalette(pal);
  client_->setAutoFillBackground(true);
}

void QtWindow::SetMenuBar(QMenuBar* bar) {
  menuBar_ = bar;
  bar->setParent(form_.get());
  SetClientSize(clientWidth_, clientHeight_, fixed_);
}

void QtWindow::SetSkipTaskbar() { AddNativeHint(NativeSetSkipTaskbar); }

void QtWindow::AddNativeHint(std::function<void(QWidget*)> hint) {
  // A window not made natively yet gets its hints when it is, before it is shown.
  if (form_->testAttribute(Qt::WA_WState_Created)) hint(form_.get());
  nativeHints_.push_back(std::move(hint));
}

int QtWindow::CaptionHeight() const { return captionBar_ ? CaptionBar::kHeight : 0; }

void QtWindow::SetFunctions(const WindowFunctions& functions) {
  functions_ = functions;
  // While the program minimizes the window, the hints keep offering it.
  AddNativeHint([functions](QWidget* w) {
    if (w->windowState() & Qt::WindowMinimized) NativeAllowMinimize(w, functions);
    else NativeSetFunctions(w, functions);
  });
}

void QtWindow::WatchMinimizeRequests(bool shown) {
  // A window minimized by the program although without a minimize button
  // is minimized as well when the desktop asks for it, whether or not the
  // window manager refuses for want of the button.
  if (!functions_.minimizable || functions_.minimize) return;
  if (!shown) {
    NativeWatchMinimizeRequests(form_.get(), false);
    return;
  }
  NativeWatchMinimizeRequests(form_.get(), true, [this] {
    if (!unloaded_ && form_->isVisible() && state_ != WindowState::Minimized)
      SetState(WindowState::Minimized);
  });
}

void QtWindow::SetOwner(QWidget* owner) {
  if (!owner) return;
  // The toolkit names a window's owner to the window manager, before the
  // window is mapped, for its dialog windows only.
  form_->setWindowFlags((form_->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  QPointer<QWidget> o(owner);
  // Given whenever the hints are: the owner's native window is the one it
  // shows now.
  AddNativeHint([o](QWidget* w) {
    if (o && o->isVisible()) NativeSetTransientFor(w, o);
  });
}

void QtWindow::SetStaysReachable() {
  staysReachable_ = true;
  NativeRefuseShade(form_.get());
}

void QtWindow::SetComesToTheFront() {
  comesToTheFront_ = true;
  if (!overlay_ && OverlayMirror::Available()) {
    // Above full-screen windows and with the keyboard to itself: on the
    // compositor's overlay layer, with the caption bar drawn by us.
    overlay_ = std::make_unique<OverlayMirror>(
        form_.get(), OverlayMirror::Look{.captionBar = true, .closeButton = functions_.close,
                                         .takesKeyboard = true});
    overlay_->onMapped = [this] { StartIfPending(); };
    overlay_->onKeyboardFocus = [this] {
      if (!unloaded_ && form_->isVisible()) Activated();
    };
  }
  placementPending_ = !overlay_ && OnWaylandSession() && !form_->isVisible();
  if (!overlay_ && OnWaylandPlatform() && !captionBar_ && !functions_.minimize &&
      !functions_.maximize) {
    // The toolkit's title bar would offer minimize and maximize: none of
    // it, and a caption bar of our own with what the window allows.
    // (The toolkit drops "frameless" while the flags ask for buttons.)
    form_->setWindowFlags((form_->windowFlags() & ~(Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint |
                                                    Qt::WindowMinMaxButtonsHint)) |
                          Qt::FramelessWindowHint);
    captionBar_ = new CaptionBar(form_.get(), functions_.move, functions_.close);
    ApplyClientSize();
  }
}

QScreen* QtWindow::WorkScreen() {
  if (!g_placed || !g_placed->isVisible()) return nullptr;
  return g_placed->screen();
}

void QtWindow::SetKeepsAskingForFocus() {
  keepsAskingForFocus_ = true;
  focusTimer_ = new QTimer(form_.get());
  focusTimer_->setInterval(250);
  QObject::connect(focusTimer_, &QTimer::timeout, [this] { AskForFocus(); });
}

void QtWindow::AskForFocus() {
  // For as long as the window is shown, whenever another program's window
  // has the focus: a window manager that held it back (kwin while the user
  // drags a window) or gave it back to the dragged window at the drop (i3)
  // grants it once it is free to. The program's own windows that take input
  // (a message box) keep a focus they have. The window manager's word
  // counts: the keyboard focus alone can be set while the manager still
  // holds another window active.
  if (unloaded_ || !form_->isVisible()) {
    focusTimer_->stop();
    return;
  }
  if (NativeIsActive(form_.get()).value_or(form_->isActiveWindow())) return;
  QWidget* ours = QApplication::activeWindow();
  if (ours && ours != form_.get() && ours->isEnabled()) return;
  if (form_->isEnabled()) NativeActivate(form_.get());
}

void QtWindow::SetStaysInPlace() {
  staysInPlace_ = true;
  placeTimer_ = new QTimer(form_.get());
  placeTimer_->setSingleShot(true);
  placeTimer_->setInterval(200);
  QObject::connect(placeTimer_, &QTimer::timeout, [this] { HoldPosition(); });
}

void QtWindow::MovedOutside() {
  // Each step of a move the window manager makes restarts the wait: the
  // window goes back once the move is over.
  if (staysInPlace_ && placed_ && !unloaded_) placeTimer_->start();
}

void QtWindow::MoveFrame(int x, int y) {
  wantedCorner_ = QPoint(x, y);
  requestedCorner_ = *wantedCorner_;
  corrections_ = 0;
  placed_ = false;
  // A corner worked out from a size that lacked the frame (the window
  // manager did not tell it before the window was mapped).
  guessedOuter_.reset();
  if (frameGuessed_) guessedOuter_ = form_->size();
  if (placementPending_) {
    // Not moved yet: the toolkit then leaves the placement to the compositor.
    QScreen* screen = QGuiApplication::screenAt(*wantedCorner_);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) placementReference_ = screen->geometry();
    return;
  }
  // On an overlay surface no window manager frames the window: the caption
  // bar drawn above it is its frame.
  const QMargins frame = overlay_ ? overlay_->Frame() : QMargins();
  form_->move(x + frame.left(), y + frame.top());
  if (!overlay_ && form_->isVisible() && NativeCompositorPlacesWindows()) {
    // The compositor takes no move of a shown window: once it has had its
    // say, the toolkit learns where the window stayed.
    QPointer<FormWidget> form(form_.get());
    QTimer::singleShot(200, form, [form] {
      if (form) NativeAdoptPosition(form);
    });
  }
}

void QtWindow::Recentre() {
  // A window centred on its screen by a size without its frame is centred
  // again by its frame, once the frame is known.
  if (!guessedOuter_ || !wantedCorner_) return;
  const QRect frame = form_->frameGeometry();
  if (frame.size() == form_->size()) return;  // not framed yet
  const QSize guessed = *guessedOuter_;
  guessedOuter_.reset();
  const QPoint middle = *wantedCorner_ + QPoint(guessed.width() / 2, guessed.height() / 2);
  QScreen* screen = QGuiApplication::screenAt(middle);
  if (!screen) return;
  const QRect s = screen->geometry();
  auto centred = [](int start, int length, int size) { return start + (length - size) / 2; };
  const QPoint asCentred(centred(s.x(), s.width(), guessed.width()),
                         centred(s.y(), s.height(), guessed.height()));
  if (std::abs(asCentred.x() - wantedCorner_->x()) > 1 ||
      std::abs(asCentred.y() - wantedCorner_->y()) > 1)
    return;
  wantedCorner_ = QPoint(centred(s.x(), s.width(), frame.width()),
                         centred(s.y(), s.height(), frame.height()));
  requestedCorner_ = *wantedCorner_;
  corrections_ = 0;
  placed_ = false;
}

void QtWindow::PlaceOnWorkScreen() {
  if (!placementPending_) return;
  placementPending_ = false;
  g_placed = form_.get();
  QScreen* landed = form_->screen();
  if (!wantedCorner_ || !landed || placementReference_.isEmpty()) return;
  // Where it was asked to be, kept relative to the monitor's centre (a
  // window centred on one monitor is centred on the other).
  MoveFrame(wantedCorner_->x() - placementReference_.center().x() + landed->geometry().center().x(),
            wantedCorner_->y() - placementReference_.center().y() + landed->geometry().center().y());
}

void QtWindow::HoldPosition() {
  // Before the window manager has framed the window the toolkit cannot tell
  // the frame from the client area, so the first move is repeated once the
  // frame is known; some window managers also put the frame where the client
  // area was asked to go (kwin) or shift it on their own (fluxbox): the
  // offset they then add is measured and taken off. Once the frame is placed,
  // the request that placed it puts it back after a move from outside.
  if (!wantedCorner_ || overlay_ || !form_->isVisible() ||
      (form_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  Recentre();
  const qreal ratio = form_->devicePixelRatioF();
  if (ratio != 1.0) {
    // The frame's corner in device pixels, asked of the window manager
    // directly: the toolkit rounds a frame of an odd number of device pixels.
    const QPoint want(static_cast<int>(std::lround(wantedCorner_->x() * ratio)),
                      static_cast<int>(std::lround(wantedCorner_->y() * ratio)));
    const std::optional<QPoint> at = NativeFrameCorner(form_.get());
    if (at && *at != want) NativeMoveFrame(form_.get(), want);
    placed_ = true;
    return;
  }
  const QPoint actual = form_->frameGeometry().topLeft();
  if (placed_) {
    // A window manager that moved the frame without telling the toolkit
    // (fluxbox after a drag) leaves the toolkit's idea of the place behind:
    // the manager's own word on the frame counts then, and the frame is put
    // back through the manager, as the toolkit sees no move to make.
    const std::optional<QPoint> at = staysInPlace_ ? NativeFrameCorner(form_.get()) : std::nullopt;
    if (actual != heldCorner_) form_->move(placedRequest_);
    else if (at && *at != heldCorner_) NativeMoveFrame(form_.get(), heldCorner_);
    return;
  }
  if (actual == *wantedCorner_ || corrections_ >= 2) {
    placed_ = true;
    heldCorner_ = actual;
    placedRequest_ = requestedCorner_;
    return;
  }
  requestedCorner_ = corrections_ == 0 ? *wantedCorner_
                                       : *wantedCorner_ - (actual - requestedCorner_);
  ++corrections_;
  form_->move(requestedCorner_);
}

void QtWindow::Placed() {
  if (unloaded_ || !form_->isVisible()) return;
  // Under a compositor that places the windows itself no position is held
  // against it: the toolkit learns where the window is instead.
  if (NativeCompositorPlacesWindows()) NativeAdoptPosition(form_.get());
  else HoldPosition();
  if (comesToTheFront_ && !overlay_ && form_->isEnabled()) NativeActivate(form_.get());
}

void QtWindow::ShownNow() {
  // A window that has just been shown runs its activation step once it is
  // mapped (the window manager has framed it, so its sizes are known), or
  // after a moment if it is not mapped then, whether or not the window
  // manager activates it (i3 does neither over a full-screen window); the
  // manager's own activation then does not run it twice.
  minimizeLooks_ = 0;
  if (!overlay_) {
    if (comesToTheFront_ && !fullScreenBelow_)
      fullScreenBelow_ = NativeAboveFullScreen(form_.get());
    form_->activateWindow();
    if (focusTimer_) focusTimer_->start();
  }
  startPending_ = true;
  QPointer<FormWidget> form(form_.get());
  QTimer::singleShot(500, form, [this, form] { if (form) StartIfPending(); });
}

void QtWindow::StartIfPending() {
  if (!startPending_) return;
  startPending_ = false;
  if (!unloaded_ && form_->isVisible()) Activated();
}

void QtWindow::Restore() {
  if (unloaded_ || !form_->isVisible()) return;
  minimizeLooks_ = 0;
  if (form_->windowState() & Qt::WindowMinimized) {
    quiet_ = true;
    form_->setWindowState(form_->windowState() & ~Qt::WindowMinimized);
    quiet_ = false;
  }
  if (overlay_) return;  // always in front, with the keyboard
  form_->raise();
  form_->activateWindow();
  NativeActivate(form_.get());
}

void QtWindow::BringModalToFront() {
  if (!g_modal.empty()) g_modal.back()->Restore();
}

void QtWindow::RaiseModal() {
  if (!g_modal.empty() && g_modal.back()->form_->isVisible()) g_modal.back()->form_->raise();
}

void QtWindow::ComeToFront(const std::string& token) {
  if (unloaded_ || !form_->isVisible()) return;
  activationOwed_ = false;
  // Read by the toolkit's next activation request, which then unsets it.
  if (OnWaylandPlatform() && !token.empty()) qputenv("XDG_ACTIVATION_TOKEN", token.c_str());
  Restore();
  TakeBackMinimize();
}

void QtWindow::FrontAfterRequest(QtWindow& main, const std::string& token) {
  if (!g_modal.empty()) g_modal.back()->ComeToFront(token);
  else main.ComeToFront(token);
}

void QtWindow::ShowAgainIfSunk() {
  // On Qt's Wayland platform no client can raise its window, nor learn that
  // it was minimized; a compositor gives a window it maps anew the focus
  // and the top (GNOME does). So a break window that is no longer the
  // active window (another program, or our main window that takes no input
  // now, took the focus; or it was minimized) is shown again.
  if (!comesToTheFront_ || overlay_ || !OnWaylandPlatform() || unloaded_ ||
      !form_->isVisible() || !form_->isEnabled())
    return;
  // Ours and taking input (a message box of this window): left in front.
  if (QWidget* active = QApplication::activeWindow();
      active && (active == form_.get() ||
                 (active->isEnabled() && !active->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))))
    return;
  form_->hide();
  form_->show();
  form_->raise();
  form_->activateWindow();
}

void QtWindow::TakeBackMinimize() {
  // The window manager may hold the window minimized although the toolkit
  // restored it; asked again once the window manager has answered.
  NativeUnminimize(form_.get());
  QPointer<FormWidget> form(form_.get());
  QTimer::singleShot(200, form, [this, form] {
    if (form && !unloaded_ && form_->isVisible() && state_ != WindowState::Minimized)
      NativeUnminimize(form_.get());
  });
}

void QtWindow::ApplyNativeHints() {
  if (unloaded_ || overlay_) return;  // no window manager sees an overlay surface
  for (auto& hint : nativeHints_) hint(form_.get());
  // A caption set while the window manager was taking the window over can
  // be missed (fluxbox): it is written again.
  if (form_->isVisible()) NativeRewriteTitle(form_.get());
}

std::string QtWindow::Caption() const { return form_->windowTitle().toStdString(); }
void QtWindow::SetCaption(const std::string& caption) {
  form_->setWindowTitle(QString::fromStdString(caption));
}

bool QtWindow::Visible() const { return form_->isVisible(); }
void QtWindow::SetVisible(bool visible) {
  if (unloaded_) return;
  const bool wasHidden = !form_->isVisible();
  if (!visible && !wasHidden && (form_->windowState() & Qt::WindowMinimized)) {
    // Minimized by the window manager and now hidden by the program: the
    // window leaves the screen in the normal state, so that showing it again
    // is a plain show. (Shown again iconified, the window manager's late
    // word that it is minimized would hide it again.) Whether the program
    // counts it as minimized stays its own state (State()).
    quiet_ = true;
    form_->setWindowState(form_->windowState() & ~Qt::WindowMinimized);
    quiet_ = false;
  }
  form_->setVisible(visible);
  // Showing a window makes it the active one, as on the desktop it came from.
  if (visible && wasHidden) ShownNow();
}

QRect QtWindow::FrameRect() const {
  const QRect frame = form_->frameGeometry();
  return overlay_ ? frame.marginsAdded(overlay_->Frame()) : frame;
}

int QtWindow::Left() const { return FrameRect().x(); }
int QtWindow::Top() const { return FrameRect().y(); }
int QtWindow::Width() const {
  EnsureLayout();
  const QMargins f = FrameDevice();
  frameGuessed_ = f.isNull() && !form_->isVisible();
  return ClientToOuter(form_->width(), f.left() + f.right());
}
int QtWindow::Height() const {
  EnsureLayout();
  const QMargins f = FrameDevice();
  frameGuessed_ = f.isNull() && !form_->isVisible();
  return ClientToOuter(form_->height(), f.top() + f.bottom());
}

// A top-level widget's pos() is its frame's position.
void QtWindow::SetLeft(int left) {
  MoveFrame(left, wantedCorner_ ? wantedCorner_->y() : form_->pos().y());
}
void QtWindow::SetTop(int top) {
  MoveFrame(wantedCorner_ ? wantedCorner_->x() : form_->pos().x(), top);
}

// The frame around the client area in device pixels: the toolkit's own word
// where it knows the frame and works in device pixels, else the window
// manager's, also before the window is first mapped, so that a window is
// sized and centred by its frame from the start.
QMargins QtWindow::FrameDevice() const {
  EnsureLayout();
  if (overlay_) return overlay_->Frame() * form_->devicePixelRatioF();
  const QRect frame = form_->frameGeometry(), client = form_->geometry();
  const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom());
  if (!known.isNull() && form_->devicePixelRatioF() == 1.0) return known;
  // The window manager estimates the frame from the hints: the native
  // window is made with them first.
  const_cast<QtWindow*>(this)->MakeNativeWindow();
  const QMargins asked = NativeFrameExtents(form_.get());
  if (asked.isNull() && form_->devicePixelRatioF() != 1.0) return known * form_->devicePixelRatioF();
  return asked;
}

// The client size, in the toolkit's pixels, that fills devicePixels of the
// screen: rounded up, so that no strip of the screen stays uncovered where
// a toolkit pixel is several device pixels.
int QtWindow::DeviceToClient(int devicePixels) const {
  const qreal ratio = form_->devicePixelRatioF();
  return std::max(0, static_cast<int>(std::ceil(devicePixels / ratio - 1e-9)));
}

int QtWindow::ClientToOuter(int clientPixels, int frameDevicePixels) const {
  const qreal ratio = form_->devicePixelRatioF();
  return static_cast<int>(std::lround((clientPixels * ratio + frameDevicePixels) / ratio));
}

void QtWindow::SetWidth(int width) {
  const QMargins f = FrameDevice();
  const int device = static_cast<int>(std::lround(width * form_->devicePixelRatioF()));
  SetClientSize(DeviceToClient(device - f.left() - f.right()), clientHeight_, fixed_);
  FillMonitorIfSizedSo();
}

void QtWindow::SetHeight(int height) {
  const QMargins f = FrameDevice();
  const int top = CaptionHeight() + (menuBar_ ? menuBar_->height() : 0);
  const int device = static_cast<int>(std::lround(height * form_->devicePixelRatioF()));
  SetClientSize(clientWidth_, std::max(0, DeviceToClient(device - f.top() - f.bottom()) - top),
                fixed_);
  FillMonitorIfSizedSo();
}

void QtWindow::FillMonitorIfSizedSo() {
  // On Qt's Wayland platform a window cannot be put at a monitor's corner,
  // and the compositor keeps it below its top bar: a break window as large
  // as its monitor is made full-screen there, above everything.
  if (!comesToTheFront_ || overlay_ || !OnWaylandPlatform() || unloaded_ || !form_->isVisible())
    return;
  QScreen* screen = form_->screen();
  if (!screen) return;
  const bool fills = form_->size() == screen->geometry().size();
  const bool full = form_->windowState() & Qt::WindowFullScreen;
  if (fills == full) return;
  quiet_ = true;
  form_->setWindowState(fills ? (form_->windowState() | Qt::WindowFullScreen)
                              : (form_->windowState() & ~Qt::WindowFullScreen));
  quiet_ = false;
}

namespace {
WindowState FromQt(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return WindowState::Minimized;
  if (s & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}
}  // namespace

// The window state is the program's: a hidden window can be minimized or
// normal without the window system knowing.
WindowState QtWindow::State() const { return state_; }

void QtWindow::SetState(WindowState state) {
  if (unloaded_ || state == state_) return;
  state_ = state;
  // A minimized window that its resize handler hides goes straight from the
  // screen to the tray: asking the window manager to iconify it first and
  // withdrawing it while the manager is still at it leaves some managers
  // (xfwm4) holding an empty frame on the screen.
  if (state == WindowState::Minimized) {
    if (events_) events_->Form_Resize();  // a change of state is a resize event
    if (state_ == WindowState::Minimized) ApplyState();
    return;
  }
  ApplyState();
  if (events_) events_->Form_Resize();
}

void QtWindow::ApplyState() {
  if (unloaded_ || !form_->isVisible()) return;
  Qt::WindowStates s = form_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state_ == WindowState::Minimized) s |= Qt::WindowMinimized;
  if (state_ == WindowState::Maximized) s |= Qt::WindowMaximized;
  if (s != form_->windowState()) {
    // The program's own minimize of a window without a minimize button: the
    // hints offer it first; a window manager that reads them after the
    // request is asked again.
    const bool allowed = (s & Qt::WindowMinimized) && functions_.minimizable && !functions_.minimize;
    if (allowed) NativeAllowMinimize(form_.get(), functions_);
    quiet_ = true;
    form_->setWindowState(s);
    quiet_ = false;
    if (allowed) {
      QPointer<FormWidget> form(form_.get());
      for (int delay : {300, 1000, 2500})
        QTimer::singleShot(delay, form, [this, form] {
          if (form && !unloaded_ && form_->isVisible() && state_ == WindowState::Minimized &&
              (form_->windowState() & Qt::WindowMinimized))
            NativeIconifyAgain(form_.get());
        });
    }
    if (!(s & Qt::WindowMinimized)) ApplyNativeHints();  // without the minimize again
  }
  minimizeLooks_ = 0;
  if (state_ == WindowState::Minimized && OnWaylandPlatform()) {
    minimizeLooks_ = kMinimizeLooks;
    QPointer<FormWidget> form(form_.get());
    QTimer::singleShot(kMinimizeLookMs, form, [this, form] { if (form) LookAtMinimize(); });
  }
  if (state_ != WindowState::Minimized) {
    TakeBackMinimize();
    // A Wayland compositor tells no client that its window is minimized,
    // and restores one only when it is activated, with a token that an
    // active window of ours asks for (GNOME only flags the window as
    // "ready" otherwise): owed until then.
    if (OnWaylandPlatform()) {
      if (QApplication::activeWindow()) form_->activateWindow();
      else activationOwed_ = true;
    }
  }
}

void QtWindow::LookAtMinimize() {
  if (minimizeLooks_ <= 0 || unloaded_ || !form_->isVisible()) return;
  --minimizeLooks_;
  if (form_->isActiveWindow()) {
    // The compositor kept or gave back the keyboard: not minimized.
    quiet_ = true;
    form_->setWindowState(form_->windowState() | Qt::WindowMinimized);
    quiet_ = false;
  }
  if (minimizeLooks_ <= 0) return;
  QPointer<FormWidget> form(form_.get());
  QTimer::singleShot(kMinimizeLookMs, form, [this, form] { if (form) LookAtMinimize(); });
}

void QtWindow::StateChangedOutside() {
  // The window manager or the user changed the state of a shown window.
  if (quiet_ || unloaded_ || !form_->isVisible()) return;
  if (staysReachable_ && (form_->windowState() & Qt::WindowMinimized)) {
    // Taken back once the window manager has finished minimizing it.
    QPointer<FormWidget> form(form_.get());
    QTimer::singleShot(0, form, [this, form] { if (form) Restore(); });
    return;
  }
  const WindowState now = FromQt(form_->windowState());
  if (now == state_) return;
  // Restored from outside: the hints take the minimize back.
  if (state_ == WindowState::Minimized) ApplyNativeHints();
  state_ = now;
  if (events_) events_->Form_Resize();
}

int QtWindow::ScaleWidth() const { return client_->width(); }
int QtWindow::ScaleHeight() const { return client_->height(); }

bool QtWindow::IsTopmost() const {
  return form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

int QtWindow::SetWindowPos(int insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  if (unloaded_) return 0;
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    const bool top = insertAfter == HWND_TOPMOST;
    Qt::WindowFlags f = form_->windowFlags();
    f.setFlag(Qt::WindowStaysOnTopHint, top);
    const bool changed = f != form_->windowFlags();
    if (changed) {
      // Changes the state in place: setWindowFlag() would re-create and hide the window.
      // A window not made natively yet is made with the flags when first shown.
      form_->overrideWindowFlags(f);
      NativeAsOneStep(form_.get(), [&] {
        QWindow* handle = form_->windowHandle();
        if (handle && form_->testAttribute(Qt::WA_WState_Created)) handle->setFlags(f);
        ApplyNativeHints();
      });
    }
    // A window already on top of the stack stays where it is: no request
    // to the window manager, and none of its answers.
    if (top && !overlay_ && form_->isVisible() &&
        (changed || !NativeOnTopOfStacking(form_.get())))
      form_->raise();
    if (top) ShowAgainIfSunk();
  }
  // A window that stays in place is placed, or put back where a move from
  // outside went unnoticed, at the latest at its next topmost request.
  if (staysInPlace_) HoldPosition();
  if (!(flags & SWP_NOMOVE)) MoveFrame(x, y);
  if (!(flags & SWP_NOSIZE)) {
    SetWidth(cx);
    SetHeight(cy);
  }
  return 1;
}

void QtWindow::ShowModal() {
  if (unloaded_) return;
  // The program's other windows take no input while this one is shown; the
  // tray icon and timers go on.
  std::vector<QPointer<FormWidget>> disabled;
  for (FormWidget* f : g_forms) {
    if (f != form_.get() && f->isEnabled()) {
      f->setEnabled(false);
      disabled.emplace_back(f);
    }
  }
  const bool wasHidden = !form_->isVisible();
  g_modal.push_back(this);
  form_->show();
  form_->raise();
  if (wasHidden) ShownNow();
  if (!unloaded_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  std::erase(g_modal, this);
  for (auto& f : disabled)
    if (f) f->setEnabled(true);
}

void QtWindow::Unload() {
  if (unloaded_) return;
  if (!RunQueryUnload(UnloadReason::ByProgram)) return;
  FinishUnload();
}

bool QtWindow::CloseRequested(int unloadReason) {
  if (!RunQueryUnload(unloadReason)) return false;
  FinishUnload();
  return true;
}

bool QtWindow::RunQueryUnload(int unloadReason) {
  bool cancel = false;
  if (events_) events_->Form_QueryUnload(cancel, unloadReason);
  return !cancel;
}

void QtWindow::FinishUnload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (events_) events_->Form_Unload();
  // A break window that closes while it is active (Ignore) hands the
  // activation on to the windows owed one (the main window it restored).
  if (comesToTheFront_ && form_->isActiveWindow()) PayOwedActivations();
  form_->hide();
  // The full-screen window it was shown above is full screen again at once.
  if (fullScreenBelow_) NativeGiveBackFullScreen(fullScreenBelow_);
  fullScreenBelow_ = 0;
  if (loop_) loop_->quit();
}

void QtWindow::PayOwedActivations() {
  for (FormWidget* f : g_forms) {
    QtWindow& w = f->Owner();
    if (&w == this || !w.activationOwed_) continue;
    w.activationOwed_ = false;
    if (!w.unloaded_ && f->isVisible() && w.state_ != WindowState::Minimized) f->activateWindow();
  }
}

void QtWindow::Activated() {
  startPending_ = false;
  if (g_lastActive == form_.get()) return;
  g_lastActive = form_.get();
  if (events_ && !unloaded_) events_->Form_Activate();
}

void QtWindow::SetSessionEnding(bool ending) { g_sessionEnding = ending; }
bool QtWindow::SessionEnding() { return g_sessionEnding; }

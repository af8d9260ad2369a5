/*
 * Shows a toolkit window on a surface of the compositor's layer shell while the toolkit itself
 * never maps it. The window's own events, seen through an event filter, create, place and drop the
 * surface and schedule a repaint, which renders the window into an image and hands that to the
 * surface. Input takes the opposite way: the surface calls the mirror, which turns it into toolkit
 * events for the window's handle. The shell is shared by all mirrors and must be set with SetShell
 * before a mirror is made, since each takes its reference in the constructor.
 */
#include "adapters/qt/OverlayMirror.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include "text/Translate.h"

namespace {

// Each mirror holds a reference of its own, so a reset here stops new mirrors from using the shell
// but does not destroy it under those that exist.
std::shared_ptr<IOverlayShell> g_shell;
constexpr int kCaptionHeight = 24;

void Dispatch() {
  if (g_shell && !g_shell->Dispatch()) {
    std::fprintf(stderr, "rsitempolino: %s\n",
                 tx("the connection to the compositor's layer shell is lost; break windows are "
                    "plain windows from now on").c_str());
    g_shell.reset();
  }
}

Qt::KeyboardModifiers ToQt(unsigned modifiers) {
  Qt::KeyboardModifiers m;
  if (modifiers & IOverlayInput::Shift) m |= Qt::ShiftModifier;
  if (modifiers & IOverlayInput::Control) m |= Qt::ControlModifier;
  if (modifiers & IOverlayInput::Alt) m |= Qt::AltModifier;
  if (modifiers & IOverlayInput::Logo) m |= Qt::MetaModifier;
  return m;
}

// The toolkit's key for a keysym: the keys a window's controls react to,
// and the printable ones by their character.
int QtKey(uint32_t sym, const QString& text) {
  struct Pair {
    uint32_t sym;
    int key;
  };
  // Left and right modifier keys share one toolkit key. Shift+Tab arrives as ISO_Left_Tab, which
  // has to become Backtab for the focus to move backwards.
  static constexpr Pair kKeys[] = {
      {XKB_KEY_Return, Qt::Key_Return},     {XKB_KEY_KP_Enter, Qt::Key_Enter},
      {XKB_KEY_Tab, Qt::Key_Tab},           {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
      {XKB_KEY_Escape, Qt::Key_Escape},     {XKB_KEY_BackSpace, Qt::Key_Backspace},
      {XKB_KEY_Delete, Qt::Key_Delete},     {XKB_KEY_Insert, Qt::Key_Insert},
      {XKB_KEY_Home, Qt::Key_Home},         {XKB_KEY_End, Qt::Key_End},
      {XKB_KEY_Left, Qt::Key_Left},         {XKB_KEY_Right, Qt::Key_Right},
      {XKB_KEY_Up, Qt::Key_Up},             {XKB_KEY_Down, Qt::Key_Down},
      {XKB_KEY_Page_Up, Qt::Key_PageUp},    {XKB_KEY_Page_Down, Qt::Key_PageDown},
      {XKB_KEY_Shift_L, Qt::Key_Shift},     {XKB_KEY_Shift_R, Qt::Key_Shift},
      {XKB_KEY_Control_L, Qt::Key_Control}, {XKB_KEY_Control_R, Qt::Key_Control},
      {XKB_KEY_Alt_L, Qt::Key_Alt},         {XKB_KEY_Alt_R, Qt::Key_Alt},
      {XKB_KEY_Super_L, Qt::Key_Meta},      {XKB_KEY_Super_R, Qt::Key_Meta},
      {XKB_KEY_space, Qt::Key_Space},
  };
  for (const Pair& p : kKeys)
    if (p.sym == sym) return p.key;
  // Both ranges run without gaps: F5 is 4 past XKB_KEY_F1 and so becomes Qt::Key_F1 + 4, Key_F5.
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) return Qt::Key_F1 + static_cast<int>(sym - XKB_KEY_F1);
  // The toolkit numbers letter keys by their capital: the text "a" gives 0x41, which is Qt::Key_A.
  if (!text.isEmpty() && text.at(0).isPrint()) return text.at(0).toUpper().unicode();
  return Qt::Key_unknown;
}

}  // namespace

void OverlayMirror::SetShell(std::unique_ptr<IOverlayShell> shell) {
  static QPointer<QSocketNotifier> watch;
  delete watch;  // the descriptor it watched goes with its shell
  g_shell = std::move(shell);
  if (!g_shell) return;
  auto* notifier =
      new QSocketNotifier(g_shell->Fd(), QSocketNotifier::Read, QCoreApplication::instance());
  watch = notifier;
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
    Dispatch();
    // A lost connection could keep its descriptor readable and wake the loop without end. The
    // notifier is only switched off, since this runs inside its own signal; the next SetShell
    // deletes it.
    if (!g_shell) notifier->setEnabled(false);
  });
  // Handles what has already arrived. When this fails, Available is false as soon as SetShell
  // returns.
  Dispatch();
}

bool OverlayMirror::Available() { return g_shell != nullptr; }

OverlayMirror::OverlayMirror(QWidget* window, Look look)
    : window_(window), look_(look), shell_(g_shell) {
  // Laid out, painted and given events by the toolkit, never mapped by it.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->installEventFilter(this);
}

OverlayMirror::~OverlayMirror() {
  if (window_) window_->removeEventFilter(this);
  // The surface was given this mirror as the receiver of its input, so it goes while the mirror is
  // still whole.
  surface_.reset();
}

QMargins OverlayMirror::Frame() const {
  return QMargins(0, look_.captionBar ? kCaptionHeight : 0, 0, 0);
}

bool OverlayMirror::eventFilter(QObject* watched, QEvent* e) {
  if (watched != window_) return QObject::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::Show:
      Show();
      break;
    case QEvent::Hide:
      Hide();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      Place();
      ScheduleDraw();
      break;
    case QEvent::UpdateRequest:
    case QEvent::WindowTitleChange:
    case QEvent::PaletteChange:
      ScheduleDraw();
      break;
    default:
      break;
  }
  // The filter only watches: the event goes on to the window in every case.
  return QObject::eventFilter(watched, e);
}

void OverlayMirror::Show() {
  if (surface_ || !shell_) return;
  placed_ = OverlayPlacement{};
  placed_.width = -1;  // placed anew below
  Place();
  ScheduleDraw();
}

// Input state goes with the surface, since no release or leave will come for it any more; the next
// surface starts with a fresh enter event.
void OverlayMirror::Hide() {
  surface_.reset();
  pointerInside_ = false;
  buttons_ = Qt::NoButton;
  closeHovered_ = closePressed_ = false;
}

// Computes the surface's place relative to its output, caption bar included. A 400 by 200 window
// at (1970, 74) with a caption bar, on a screen that starts at (1920, 0), gives left 50, top 50,
// width 400 and height 224.
void OverlayMirror::Place() {
  if (!window_ || !window_->isVisible() || !shell_) return;
  const QRect outer = window_->geometry().marginsAdded(Frame());
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  // The centre can lie outside every screen, for instance between two monitors of different
  // height.
  if (!screen) screen = window_->screen();
  // The output of the window's screen: by its name (Xwayland names its
  // screens after the outputs), else by its place.
  OverlayPlacement p;
  QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
  if (screen) {
    const QRect area = screen->geometry();
    for (const OverlayOutput& o : shell_->Outputs()) {
      if (o.name == screen->name().toStdString()) {
        p.output = o.name;
        break;
      }
    }
    // Where neither name nor geometry matches, the output stays empty and the shell gets no name
    // to go by.
    if (p.output.empty()) {
      for (const OverlayOutput& o : shell_->Outputs()) {
        if (QRect(o.x, o.y, o.width, o.height) == area) {
          p.output = o.name;
          break;
        }
      }
    }
  }
  p.left = outer.x() - origin.x();
  p.top = outer.y() - origin.y();
  p.width = outer.width();
  p.height = outer.height();
  p.takesKeyboard = look_.takesKeyboard;
  // Move and resize events that change nothing cause no request to the compositor.
  if (p == placed_ && surface_) return;
  placed_ = p;
  if (surface_) surface_->Place(p);
  else surface_ = shell_->CreateSurface(p, *this);
}

void OverlayMirror::ScheduleDraw() {
  // Several changes before the event loop runs again share one repaint.
  if (drawPending_) return;
  drawPending_ = true;
  // After the toolkit has handled what changed the window.
  QTimer::singleShot(0, this, [this] {
    drawPending_ = false;
    Draw();
  });
}

// In surface coordinates, caption bar included: for a window 400 wide it starts at x 376 and is 24
// by 24. The empty rectangle contains no point, so without a button closeHovered_ stays false.
QRect OverlayMirror::CloseButton() const {
  if (!look_.captionBar || !look_.closeButton || !window_) return {};
  const int width = window_->width() + Frame().left() + Frame().right();
  return QRect(width - kCaptionHeight, 0, kCaptionHeight, kCaptionHeight);
}

void OverlayMirror::Draw() {
  if (!surface_ || !window_) return;
  const QMargins frame = Frame();
  const QSize size = window_->size().grownBy(frame);
  // At the output's scale, so that a high-density monitor shows it sharp:
  // the toolkit paints at that device pixel ratio.
  int scale = 1;
  for (const OverlayOutput& o : shell_->Outputs())
    if (o.name == placed_.output) scale = o.scale;
  // A 400 by 224 surface at scale 2 gets 800 by 448 pixels, while the drawing below still counts
  // in the 400 by 224 units because of the device pixel ratio.
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(window_->palette().color(QPalette::Window));
  QPainter painter(&image);
  if (frame.top() > 0) {
    // The caption bar: the title centred, the close button at the right.
    const QRect bar(0, 0, size.width(), frame.top());
    painter.fillRect(bar, QColor(0x40, 0x40, 0x40));
    QFont font = QGuiApplication::font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect close = CloseButton();
    // Leaves 6 at the left and, beside a button of 24, 26 at the right: a bar 400 wide keeps 368
    // for the title, and a longer one is elided.
    const QRect textArea = bar.adjusted(6, 0, close.isEmpty() ? -6 : -close.width() - 2, 0);
    const QString title =
        painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter, title);
    if (!close.isEmpty()) {
      if (closeHovered_) painter.fillRect(close, closePressed_ ? QColor(0x90, 0x20, 0x20)
                                                               : QColor(0xC0, 0x30, 0x30));
      painter.setPen(QPen(Qt::white, 2));
      const QRect cross = close.adjusted(8, 8, -8, -8);
      painter.drawLine(cross.topLeft(), cross.bottomRight());
      painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
  }
  // An image takes one painter at a time, and render opens its own.
  painter.end();
  // The window and its controls, painted as the toolkit paints them.
  window_->render(&image, QPoint(frame.left(), frame.top()), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  // The image is local, so its pixels are valid only until this function returns.
  surface_->Draw(reinterpret_cast<const uint32_t*>(image.constBits()), image.width(),
                 image.height(), static_cast<int>(image.bytesPerLine()), scale);
}

QPoint OverlayMirror::ToWidget(double x, double y) const {
  return QPoint(static_cast<int>(x) - Frame().left(), static_cast<int>(y) - Frame().top());
}

void OverlayMirror::PointerMoved(double x, double y) {
  if (!window_) return;
  QWindow* handle = window_->windowHandle();
  // The surface counts from the caption bar's top, the window from below it: y 30 becomes 6, and y
  // 10 becomes -14. PointerButton tells the caption bar by that negative value.
  const QPointF local(x - Frame().left(), y - Frame().top());
  const QPointF global = window_->mapToGlobal(local);
  const bool hovered = CloseButton().contains(QPoint(static_cast<int>(x), static_cast<int>(y)));
  if (hovered != closeHovered_) {
    closeHovered_ = hovered;
    ScheduleDraw();
  }
  if (!handle) return;
  // The toolkit expects one enter before the moves; PointerLeft clears the flag again and sends
  // the matching leave.
  if (!pointerInside_) {
    pointerInside_ = true;
    QEnterEvent enter(local, local, global);
    QCoreApplication::sendEvent(handle, &enter);
  }
  pointer_ = local;
  QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, buttons_,
                   QGuiApplication::keyboardModifiers());
  // Sent to the window's handle rather than to a control: the toolkit finds the control under the
  // pointer itself.
  QCoreApplication::sendEvent(handle, &move);
}

void OverlayMirror::PointerLeft() {
  closeHovered_ = closePressed_ = false;
  ScheduleDraw();
  if (!window_ || !pointerInside_) return;
  pointerInside_ = false;
  if (QWindow* handle = window_->windowHandle()) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(handle, &leave);
  }
}

// Uses the position of the last PointerMoved, since a button event brings none. A button that is
// neither Left nor Right counts as the middle one.
void OverlayMirror::PointerButton(int button, bool pressed) {
  if (!window_) return;
  const Qt::MouseButton which = button == Left    ? Qt::LeftButton
                                : button == Right ? Qt::RightButton
                                                  : Qt::MiddleButton;
  if (which == Qt::LeftButton && closeHovered_) {
    // The caption bar's close button: a close asked for by the user.
    if (pressed) {
      // The press only arms the button; the close comes with the release over it.
      closePressed_ = true;
    } else if (closePressed_) {
      closePressed_ = false;
      QPointer<QWidget> window = window_;
      // Closing hides the window, and Hide then destroys the surface. Done later, this does not
      // happen while that surface is still inside its call to this method.
      QTimer::singleShot(0, window, [window] {
        if (window) window->close();
      });
    }
    ScheduleDraw();
    return;
  }
  if (pointer_.y() < 0) return;  // elsewhere on the caption bar
  QWindow* handle = window_->windowHandle();
  if (!handle) return;
  // Updated before the event is built: the toolkit's button state includes the button on a press
  // and no longer includes it on its release.
  if (pressed) buttons_ |= which;
  else buttons_ &= ~which;
  const QPointF global = window_->mapToGlobal(pointer_);
  QMouseEvent event(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, pointer_,
                    pointer_, global, which, buttons_, QGuiApplication::keyboardModifiers());
  QCoreApplication::sendEvent(handle, &event);
}

void OverlayMirror::KeyboardFocus(bool in) {
  // Only a gain of the focus is passed on; a loss is ignored.
  if (in && onKeyboardFocus) onKeyboardFocus();
}

// The event goes to the window's handle, and the toolkit passes it to the control that has the
// focus.
void OverlayMirror::Key(uint32_t keysym, const std::string& text, bool pressed,
                        unsigned modifiers) {
  if (!window_) return;
  QWindow* handle = window_->windowHandle();
  if (!handle) return;
  const QString typed = QString::fromStdString(text);
  QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, QtKey(keysym, typed),
                  ToQt(modifiers), typed);
  QCoreApplication::sendEvent(handle, &event);
}

void OverlayMirror::Closed() {
  // Its output went: a new surface, where the window now is.
  QTimer::singleShot(0, this, [this] {
    // When the window was hidden in the meantime, Hide has dropped the surface, and it must not
    // come back.
    if (!surface_) return;
    placed_ = OverlayPlacement{};
    // No real placement has this width, so Place does not stop at its comparison even though the
    // window has not moved.
    placed_.width = -1;
    Place();
    ScheduleDraw();
  });
}

void OverlayMirror::Mapped() {
  if (onMapped) onMapped();
}

/*
 * Builds a strip with a centred title and an optional close button as a child of the window it
 * serves. An event filter on that window keeps the title current, and a left press hands the move
 * over to the window system. The bar does not place itself in the window; that is left to its
 * creator.
 */
#include "adapters/qt/CaptionBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

CaptionBar::CaptionBar(QWidget* window, bool movable, bool closable)
    : QWidget(window), window_(window), movable_(movable) {
  setObjectName("captionBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 0, 2, 0);
  title_ = new QLabel(window->windowTitle(), this);
  title_->setObjectName("caption");
  title_->setAlignment(Qt::AlignCenter);
  QFont font = title_->font();
  font.setBold(true);
  title_->setFont(font);
  layout->addWidget(title_, 1);
  if (closable) {
    close_ = new QToolButton(this);
    close_->setObjectName("captionClose");
    close_->setText(QStringLiteral("\u00d7"));
    close_->setAutoRaise(true);
    // Gives a square of 22 pixels in a bar of 26, clear of the line drawn along the bottom edge.
    close_->setFixedSize(kHeight - 4, kHeight - 4);
    // Clicking the button does not take the keyboard focus from the window's fields.
    close_->setFocusPolicy(Qt::NoFocus);
    // close() sends the window a close event, so the window can still refuse.
    connect(close_, &QToolButton::clicked, window, [window] { window->close(); });
    layout->addWidget(close_);
  }
  window->installEventFilter(this);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* e) {
  if (watched == window_ && e->type() == QEvent::WindowTitleChange)
    title_->setText(window_->windowTitle());
  // The title change is only observed, not consumed, so the window handles it as usual.
  return QWidget::eventFilter(watched, e);
}

// The native window handle is null until the window has been created on the platform; a press
// before that starts no move.
void CaptionBar::mousePressEvent(QMouseEvent* e) {
  // The compositor moves the window while the button is held.
  if (movable_ && e->button() == Qt::LeftButton && window_->windowHandle())
    window_->windowHandle()->startSystemMove();
  QWidget::mousePressEvent(e);
}

void CaptionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  p.setPen(palette().color(QPalette::Mid));
  // Drawn on the last pixel row inside the bar, as a border towards the content below.
  p.drawLine(0, height() - 1, width(), height() - 1);
}

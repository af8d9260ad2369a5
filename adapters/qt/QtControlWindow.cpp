/*
 * A child widget that packs Qt mouse moves into Windows-style messages and unpacks them in
 * WindowProc, so that moves over the widget and messages sent to its handle reach the control by
 * one path. The handle is registered in the constructor and given up in the destructor. While no
 * event receiver is set, moves and resizes are dropped, but the picture is still painted.
 */
#include "adapters/qt/QtControlWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "adapters/qt/QtPicture.h"

namespace {
// Key-state flags of a mouse message's wParam.
constexpr uint32_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08,
                   MK_MBUTTON = 0x10;
}  // namespace

QtControlWindow::QtControlWindow(QWidget* parent) : QWidget(parent), handle_(NewHandle()) {
  setObjectName("TrayControlWindow");
  resize(36, 36);
  // Without tracking, moves would arrive only while a button is held down.
  setMouseTracking(true);
  RegisterWindow(handle_, this);
}

QtControlWindow::~QtControlWindow() { UnregisterWindow(handle_); }

void QtControlWindow::SetPicture(const Picture& picture) {
  picture_ = picture;
  update();
}

void QtControlWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The system's colour, not the host window's background.
  painter.fillRect(rect(), QGuiApplication::palette().color(QPalette::Window));
  if (const auto* p = dynamic_cast<const QtPicture*>(picture_.get()))
    painter.drawPixmap(0, 0, p->Pixmap());
}

void QtControlWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (events_) events_->Control_Resize();
}

void QtControlWindow::mouseMoveEvent(QMouseEvent* e) {
  // An ordinary move over the surface: pixels within the control.
  uint32_t keys = 0;
  if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  const QPoint pos = e->position().toPoint();
  // y goes in the high half and x in the low half, each cut to 16 bits: the point (5, 3) gives
  // 0x00030005.
  const uint32_t lParam = (static_cast<uint32_t>(static_cast<uint16_t>(pos.y())) << 16) |
                          static_cast<uint16_t>(pos.x());
  WindowProc(WM_MOUSEMOVE, keys, lParam);
}

void QtControlWindow::WindowProc(uint32_t message, uint32_t wParam, uint32_t lParam) {
  if (message != WM_MOUSEMOVE || !events_) return;
  int16_t button = 0, shift = 0;
  // The flags are renumbered for the control: the left button with Control comes in as 0x09 and
  // leaves as button 1, shift 2.
  if (wParam & MK_LBUTTON) button |= 1;
  if (wParam & MK_RBUTTON) button |= 2;
  if (wParam & MK_MBUTTON) button |= 4;
  if (wParam & MK_SHIFT) shift |= 1;
  if (wParam & MK_CONTROL) shift |= 2;
  // Made signed again, so that 0xFFFF reads as -1 for a point just outside the left edge.
  const auto x = static_cast<int16_t>(lParam & 0xFFFF);
  const auto y = static_cast<int16_t>(lParam >> 16);
  events_->Control_MouseMove(button, shift, x, y);
}

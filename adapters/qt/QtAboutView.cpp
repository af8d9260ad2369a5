#include "adapters/qt/QtAboutView.h"

#include <QPainter>
#include <QShortcut>
#include <QPainterPath>
#include <QPixmap>

#include "adapters/qt/Accessible.h"
#include "adapters/qt/EnterPresses.h"
#include "adapters/qt/QtText.h"

namespace {

struct LabelDesign {
  int left, top, width, height;
  const char* family;
  bool underline;
  QColor colour;  // invalid: the default text colour
};

// An arrow pointer with its tip at (1, 1), white with a black outline.
void DrawArrow(QPainter& p) {
  QPainterPath arrow;
  arrow.moveTo(1, 1);
  arrow.lineTo(1, 17);
  arrow.lineTo(5, 13);
  arrow.lineTo(8, 20);
  arrow.lineTo(10, 19);
  arrow.lineTo(7, 12);
  arrow.lineTo(12, 12);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

QPixmap Canvas() {
  QPixmap pm(32, 32);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
  pm.fill(Qt::transparent);
  return pm;
}

}  // namespace

QCursor QtAboutView::MailPointer() {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  DrawArrow(p);
  // A small envelope below right of the tip.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0xFF, 0xFF, 0xE0));
  p.drawRect(13, 17, 17, 11);
  p.drawLine(13, 17, 21, 23);
  p.drawLine(21, 23, 30, 17);
  // The painter must let go of the pixmap before the cursor is made from it. The hot spot (1, 1)
  // is the arrow's tip.
  p.end();
  return QCursor(pm, 1, 1);
}

QCursor QtAboutView::WebPointer() {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  DrawArrow(p);
  // A small globe: a disc with its equator and one meridian.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0x60, 0xA0, 0xFF));
  // Half-pixel coordinates keep one-pixel lines sharp under antialiasing. The disc spans 15.5 to
  // 29.5, so its centre is 22.5, where the equator runs; the meridian spans 19.5 to 25.5 around
  // the same centre.
  p.drawEllipse(QRectF(15.5, 15.5, 14, 14));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(19.5, 15.5, 6, 14));
  p.drawLine(QPointF(15.5, 22.5), QPointF(29.5, 22.5));
  p.end();
  return QCursor(pm, 1, 1);
}

QtAboutView::QtAboutView() {
  QWidget* window = form_.Widget();
  // A fixed border with title and close box only.
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setObjectName("frmAbout");
  form_.SetCaption(tx("About RSI Tempolino"));
  form_.SetClientSize(356, 271, true);
  form_.SetFunctions({.move = true, .close = true, .menu = true});
  form_.SetStaysReachable();
  form_.SetBackground(QColor(0xFF, 0xC0, 0x80));
  window->setFont(DesignFont("MS Sans Serif", 8.25));

  const LabelDesign design[5] = {
      {32, 16, 185, 17, "Tahoma", false, QColor()},
      {32, 40, 265, 17, "Tahoma", false, QColor(0x00, 0x00, 0xFF)},
      {32, 64, 177, 17, "Tahoma", false, QColor()},
      {24, 88, 297, 97, "Tahoma", false, QColor()},
      {24, 184, 281, 89, "Verdana", true, QColor(0xFF, 0x00, 0x00)},
  };
  for (int i = 0; i < 5; ++i) {
    const LabelDesign& d = design[i];
    auto* label = new DesignLabel(QString::fromStdString(frmAbout::LabelText(i)), form_.Client());
    label->setObjectName(QString("Label1_%1").arg(i));
    label->setFont(DesignFont(d.family, 8.25, true, d.underline));
    if (d.colour.isValid()) {
      QPalette pal = label->palette();
      pal.setColor(QPalette::WindowText, d.colour);
      label->setPalette(pal);
    }
    PlaceAt(label, d.left, d.top, d.width, d.height);
    label->onClick = [this, i] {
      if (handlers_) handlers_->Label1_Click(i);
    };
    labels_[i] = label;
  }
  labels_[1]->setCursor(MailPointer());
  labels_[4]->setCursor(WebPointer());
  // The credit line and the disclaimer are links, reached with Tab and
  // opened with Enter or Space as with a click.
  for (int i : {1, 4}) accessible::Link(labels_[i], labels_[i]->onClick);

  command1_ = new QPushButton(qtx("Ok"), form_.Client());
  command1_->setObjectName("Command1");
  PlaceAt(command1_, 312, 240, 33, 25);
  PressOnEnter(command1_);
  QObject::connect(command1_, &QPushButton::clicked, [this] {
    if (handlers_) handlers_->Command1_Click();
  });
  // Ok has the focus when the box opens; Tab goes to the two links and back.
  command1_->setFocus(Qt::OtherFocusReason);

  accessible::SetWindowRole(window, accessible::WindowRole::Dialog);
  // Escape does what the close box does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, [window] { window->close(); });
}

void QtAboutView::SetHandlers(IAboutEvents* handlers) {
  handlers_ = handlers;
  form_.SetEvents(handlers);
}

/*
 * Makes a text fit a control whose asked box is too small, first by growing the box into free
 * space and then by shrinking the font. PlaceFitted stores the asked box and the design font as
 * properties of the widget and installs an event filter, which calls FitText when the control is
 * shown or its font or style changes. Each fit starts again from the stored values, so earlier
 * adjustments do not add up. The flag g_fitting is shared by all controls and keeps the fitter's
 * own changes from starting another fit.
 */
#include "adapters/qt/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>
#include <algorithm>

namespace {

constexpr const char* kAsked = "askedGeometry";
constexpr const char* kDesignFont = "designFont";
constexpr double kSmallestPoints = 6.0;
bool g_fitting = false;  // the fitter's own font and size changes

// The ampersand marks the shortcut letter and takes no room: "&Open" is measured as "Open".
QString Shown(const QString& text) { return QString(text).remove('&'); }

// Whether the control shows its whole text at its present size and font.
bool Fits(const QWidget* w) {
  const QFontMetrics fm(w->font());
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    const QRect room = label->contentsRect();
    if (!label->wordWrap()) {
      return fm.horizontalAdvance(label->text()) <= room.width() && fm.height() <= room.height();
    }
    // The height is practically unlimited, so the width alone decides the wrapping. The result can
    // still be wider than the room when a single word is.
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                       Qt::TextWordWrap | int(label->alignment()), label->text());
    return need.width() <= room.width() && need.height() <= room.height();
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
    return fm.horizontalAdvance(Shown(box->text())) <= room.width();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    const QStyle* s = button->style();
    const int frame = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return fm.horizontalAdvance(Shown(button->text())) + margin + 2 * frame <= button->width();
  }
  // Other kinds of control count as fitting, so FitText leaves them with their design font and
  // asked box.
  return true;
}

// Centred texts grow to both sides equally, so that their middle stays where the layout put it.
bool Centred(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w))
    return (label->alignment() & Qt::AlignHCenter) != 0;
  return qobject_cast<const QPushButton*>(w) != nullptr;
}

// Where another control is: its asked box and what it grew to.
QRect Occupied(const QWidget* other) { return AskedGeometry(other).united(other->geometry()); }

// How far the box can grow before it covers a shown control beside it.
struct Room {
  int left = 0, right = 0;
};

Room RoomAround(const QWidget* w, const QRect& box) {
  const QWidget* parent = w->parentWidget();
  // Starts with the distances to the parent's edges; the neighbours below can only reduce them.
  Room room{box.left(), parent->width() - box.left() - box.width()};
  for (const QObject* o : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(o);
    if (!other || other == w || other->isHidden() || other->isWindow()) continue;
    const QRect r = Occupied(other);
    if (r.intersects(box)) continue;  // laid over each other by design
    // QRect's bottom and right are the last pixel inside, hence the added ones. A box in rows 10
    // to 29 and a neighbour starting at row 30 share no row.
    const bool sameRows = r.top() < box.bottom() + 1 && box.top() < r.bottom() + 1;
    // With the box's last column at 59 and the neighbour starting at 70, the gap is 70 - 59 - 1 =
    // 10 pixels.
    if (sameRows && r.left() > box.right()) room.right = std::min(room.right, r.left() - box.right() - 1);
    if (sameRows && r.right() < box.left()) room.left = std::min(room.left, box.left() - r.right() - 1);
  }
  // A box that sticks out of its parent gives a negative distance, which counts as no room.
  room.right = std::max(0, room.right);
  room.left = std::max(0, room.left);
  return room;
}

int DownRoom(const QWidget* w, const QRect& box) {
  const QWidget* parent = w->parentWidget();
  int down = parent->height() - box.top() - box.height();
  for (const QObject* o : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(o);
    if (!other || other == w || other->isHidden() || other->isWindow()) continue;
    const QRect r = Occupied(other);
    if (r.intersects(box)) continue;
    const bool sameColumns = r.left() < box.right() + 1 && box.left() < r.right() + 1;
    if (sameColumns && r.top() > box.bottom()) down = std::min(down, r.top() - box.bottom() - 1);
  }
  return std::max(0, down);
}

// Grows the box step by step until the text fits, as far as there is room.
bool Grow(QWidget* w, const QRect& asked) {
  const Room room = RoomAround(w, asked);
  const bool centred = Centred(w);
  // The tighter side limits a centred box: 5 pixels on the left and 12 on the right allow 5 steps,
  // 10 pixels in all.
  const int steps = centred ? std::min(room.left, room.right) : room.right;
  QRect box = asked;
  for (int d = 1; d <= steps; ++d) {
    box = centred ? asked.adjusted(-d, 0, d, 0) : asked.adjusted(0, 0, d, 0);
    w->setGeometry(box);
    if (Fits(w)) return true;
  }
  const auto* label = qobject_cast<const QLabel*>(w);
  // Failure leaves the widest box in place; FitText goes back to the asked one before it tries a
  // smaller font.
  if (!label || !label->wordWrap()) return false;
  // A wrapped text that still has too many lines for its box: the narrowest
  // box with as few lines, grown downwards.
  const QFontMetrics fm(w->font());
  auto linesHeight = [&](int width) {
    return fm.boundingRect(QRect(0, 0, width, 1 << 20),
                           Qt::TextWordWrap | int(label->alignment()), label->text())
        .height();
  };
  const int widest = box.width();
  int width = asked.width();
  while (width < widest && linesHeight(width) > linesHeight(widest)) ++width;
  const int extra = width - asked.width();
  // An odd surplus goes to the right: 5 extra pixels move the left edge by 2 and the right edge by
  // 3.
  box = centred ? asked.adjusted(-(extra / 2), 0, extra - extra / 2, 0)
                : asked.adjusted(0, 0, extra, 0);
  // Measured for the widened box, which may lie above controls that the asked box did not reach.
  const int down = DownRoom(w, box);
  for (int d = 1; d <= down; ++d) {
    w->setGeometry(box.adjusted(0, 0, 0, d));
    if (Fits(w)) return true;
  }
  w->setGeometry(box);
  return false;
}

// Pixel sizes are converted at 96 dpi so that a step is one point for either kind of font: 16 px
// is 12 pt, one less is 11 pt, which rounds to 15 px.
QFont Smaller(const QFont& design, int points) {
  QFont f = design;
  if (design.pixelSize() > 0) {
    const double pt = design.pixelSize() * 72.0 / 96.0 - points;
    f.setPixelSize(std::max(1, qRound(pt * 96.0 / 72.0)));
  } else {
    f.setPointSizeF(design.pointSizeF() - points);
  }
  return f;
}

double Points(const QFont& f) {
  return f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : f.pointSizeF();
}

// Refits when the control is shown or its font or style changes.
class TextFitter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
      case QEvent::FontChange:
        // FitText's own setFont comes back here as a font change. Without the flag, the reduced
        // font would be stored as the design font and the text could never grow back.
        if (!g_fitting) {
          w->setProperty(kDesignFont, w->font());
          FitText(w);
        }
        break;
      case QEvent::Show:
      case QEvent::StyleChange:
        FitText(w);
        break;
      default:
        break;
    }
    // The event is only observed; the control still handles it itself.
    return false;
  }
};

}  // namespace

QRect AskedGeometry(const QWidget* w) {
  const QVariant asked = w->property(kAsked);
  return asked.isValid() ? asked.toRect() : w->geometry();
}

void PlaceFitted(QWidget* w, const QRect& asked) {
  const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
  // Only the first placement stores the font and adds a filter. A later one just replaces the
  // asked box, so filters do not pile up and a reduced font is not taken for the design.
  if (text && !w->property(kAsked).isValid()) {
    w->setProperty(kDesignFont, w->font());
    w->installEventFilter(new TextFitter(w));
  }
  w->setProperty(kAsked, asked);
  w->setGeometry(asked);
  // A window being built does not know its other controls yet: its texts are
  // fitted when it is shown.
  if (w->isVisible()) FitText(w);
}

void FitText(QWidget* w) {
  if (g_fitting || !w || !w->property(kDesignFont).isValid() || !w->parentWidget()) return;
  QScopedValueRollback<bool> guard(g_fitting, true);
  const QRect asked = AskedGeometry(w);
  const QFont design = w->property(kDesignFont).value<QFont>();
  // Going back to the design first lets a control regain its full font and asked box once its text
  // fits again.
  w->setFont(design);
  w->setGeometry(asked);
  if (Fits(w)) return;
  // Growing at the design size comes first, then each smaller size is tried plain and grown: a 9
  // pt design goes through 9, 8, 7 and 6. A design below 6 pt skips the loop and keeps its font
  // and box.
  for (int smaller = 0; Points(design) - smaller >= kSmallestPoints; ++smaller) {
    if (smaller > 0) {
      w->setFont(Smaller(design, smaller));
      w->setGeometry(asked);
      if (Fits(w)) return;
    }
    if (Grow(w, asked)) return;
  }
}

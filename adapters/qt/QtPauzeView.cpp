#include "adapters/qt/QtPauzeView.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "adapters/qt/Accessible.h"
#include "adapters/qt/ColouredFrame.h"
#include "adapters/qt/DesignFont.h"
#include "adapters/qt/NativeWindow.h"
#include "ui/breaks/AccessibleNames.h"
#include "adapters/qt/QtText.h"

namespace {

QLabel* CentredLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(DesignFont("MS Sans Serif", 13.5, false));
  return label;
}

}  // namespace

QtPauzeView::QtPauzeView() {
  QWidget* form = Widget();
  form->setObjectName("frmPauze");
  // A caption bar without system menu, close, minimize or maximize buttons.
  form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetClientSize(313, 162, true);

  QWidget* c = Client();
  // The bar lies in front of the black frame: made later, stacked higher.
  QFrame* placeHolder = ColouredFrame(c, "fraPlaceHolder", QColor(0x00, 0x00, 0x00));
  PlaceAt(placeHolder, 27, 43, 259, 27);
  QFrame* bar = ColouredFrame(c, "fraPauze", QColor(0xC0, 0xFF, 0xC0));
  PlaceAt(bar, 28, 44, 257, 25);
  // The bar shrinks towards its left edge each second: what stays of it
  // stays as it is painted, and only the strip it leaves is painted again.
  bar->setAttribute(Qt::WA_StaticContents);
  QLabel* time = CentredLabel(c, "lblTime", "00:00");
  PlaceAt(time, 111, 11, 96, 25);
  QLabel* label1 = CentredLabel(c, "Label1", qtx("Break"));
  PlaceAt(label1, 80, 77, 160, 25);
  auto* button = new QPushButton(qtx("Ignore (30sec)"), c);
  button->setObjectName("btnNegeren");
  PlaceAt(button, 80, 112, 161, 25);
  QObject::connect(button, &QPushButton::clicked, [this] {
    if (pauzeEvents_ && !IsUnloaded()) pauzeEvents_->btnNegeren_Click();
  });

  // The postpone button, hidden unless offered, in the strip below Ignore:
  // nothing of the design moves for it.
  auto* postpone = new QPushButton(qtx("Postpone 5 minutes"), c);
  postpone->setObjectName("btnPostpone");
  PlaceAt(postpone, 80, 139, 161, 21);
  postpone->hide();
  QObject::connect(postpone, &QPushButton::clicked, [this] {
    if (pauzeEvents_ && !IsUnloaded()) pauzeEvents_->btnPostpone_Click();
  });

  fraPlaceHolder_.Bind(placeHolder);
  fraPauze_.Bind(bar);
  lblTime_.Bind(time);
  Label1_.Bind(label1);
  btnNegeren_.Bind(button);
  btnPostpone_.Bind(postpone);

  // Announced when it appears, with the time left and the bar read as a
  // progress bar; the black frame behind the bar is only drawn.
  accessible::SetWindowRole(form, accessible::WindowRole::Alert);
  accessible::LeaveOut(placeHolder);
  accessible::ProgressBar(bar, placeHolder, qtx(accessible_names::kBreakProgress));
  accessible::NameWithValue(time, qtx(accessible_names::kClock));
  accessible::NameWithValue(label1, qtx(accessible_names::kTimeLeft));

  SetSkipTaskbar();
  // Nothing for the user to do through the window manager: no moving, no
  // buttons; the caption stays.
  SetFunctions({.move = false, .close = false});
  SetStaysReachable();
  SetComesToTheFront();
  SetKeepsAskingForFocus();
  SetStaysInPlace();
}

QtPauzeView::~QtPauzeView() {
  pauzeEvents_ = nullptr;
  SetEvents(nullptr);
}

void QtPauzeView::SetPauzeEvents(IPauzeEvents* events) {
  pauzeEvents_ = events;
  SetEvents(events);
}

QPushButton* QtPauzeView::IgnoreButton() const {
  return static_cast<QPushButton*>(btnNegeren_.widget());
}

QPushButton* QtPauzeView::PostponeButton() const {
  return static_cast<QPushButton*>(btnPostpone_.widget());
}

bool QtPauzeView::CloseRequested(int unloadReason) {
  // Escape, Alt+F4 and the window manager's close are refused; only the end
  // of the desktop session closes the break screen from outside.
  if (unloadReason != UnloadReason::SessionEnds) return false;
  return QtWindow::CloseRequested(unloadReason);
}

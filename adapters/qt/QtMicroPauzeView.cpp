#include "adapters/qt/QtMicroPauzeView.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include "adapters/qt/Accessible.h"
#include "adapters/qt/ColouredFrame.h"
#include "adapters/qt/DesignFont.h"
#include "adapters/qt/QtText.h"

namespace {

// "Microbreak" in dark red on a transparent background, clipped by its frame.
QLabel* WordLabel(QWidget* frame, const char* name, int width) {
  auto* label = new QLabel(qtx("Microbreak"), frame);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(DesignFont("Verdana", 9.75, true));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
  label->setPalette(pal);
  label->setAutoFillBackground(false);
  PlaceAt(label, 32, 0, width, 17);
  return label;
}

}  // namespace

QtMicroPauzeView::QtMicroPauzeView() {
  QWidget* form = Widget();
  form->setObjectName("frmMicroPauze");
  // A window of its own, not a dialog: a window manager lets a dialog be
  // minimized with the program's other windows (kwin).
  form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setWindowTitle(qtx("Microbreak...."));
  SetClientSize(162, 65, true);
  // The system's window background, the colour behind text in a window.
  SetBackground(QApplication::palette().color(QPalette::Base),
                QApplication::palette().color(QPalette::Text));

  QWidget* c = Client();
  // The bar lies in front of its background, at the same place.
  QFrame* back = ColouredFrame(c, "fraMicroPauzeBack", QColor(0xFF, 0xE0, 0xC0));
  PlaceAt(back, 8, 16, 145, 25);
  QLabel* label2 = WordLabel(back, "Label2", 113);
  QFrame* bar = ColouredFrame(c, "fraMicroPauze", QColor(0x80, 0xFF, 0x80));
  PlaceAt(bar, 8, 16, 1, 25);
  // The bar grows to the right each second, its word at a fixed place in
  // it: only the strip it gains is painted.
  bar->setAttribute(Qt::WA_StaticContents);
  QLabel* label1 = WordLabel(bar, "Label1", 129);

  fraMicroPauze_.Bind(bar);
  fraMicroPauzeBack_.Bind(back);
  Label1_.Bind(label1);
  Label2_.Bind(label2);

  // Announced when it appears; the bar is read as a progress bar named by
  // its word, the background with the word's second copy is only drawn.
  accessible::SetWindowRole(form, accessible::WindowRole::Alert);
  accessible::LeaveOut(back);
  accessible::ProgressBar(bar, back, label1->text());

  SetSkipTaskbar();
  // The close button only, so that the caption keeps the title bar's room.
  SetFunctions({.move = true, .close = true});
  SetStaysReachable();
  SetComesToTheFront();
}

QtMicroPauzeView::~QtMicroPauzeView() { SetEvents(nullptr); }

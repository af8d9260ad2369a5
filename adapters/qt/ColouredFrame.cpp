/*
 * Colours a frame through its own palette, whose Window role is the background.
 */
#include "adapters/qt/ColouredFrame.h"

QFrame* ColouredFrame(QWidget* parent, const char* name, const QColor& colour) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::NoFrame);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, colour);
  frame->setPalette(pal);
  // Qt fills a child widget's background from the palette only with this set.
  frame->setAutoFillBackground(true);
  return frame;
}

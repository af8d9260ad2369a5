#pragma once
// Labels, check boxes and buttons show their whole text in the font actually
// used. The program places each control at its design box; where the text
// does not fit that box, the box grows (to the right for left-aligned texts,
// on both sides for centred ones; a wrapped text may also grow downwards) as
// far as it can without covering another control, and only then does the
// font shrink, by whole points.
#include <QRect>

class QWidget;

// Places a control at the box the program asks for and fits its text.
void PlaceFitted(QWidget* w, const QRect& asked);
// The box the program asked for (the control's geometry if it never asked).
QRect AskedGeometry(const QWidget* w);
// Fits the text again, after the program changed it.
void FitText(QWidget* w);

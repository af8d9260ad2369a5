#pragma once
// A borderless frame filled with one colour (bars, their backgrounds, lines).
#include <QColor>
#include <QFrame>

QFrame* ColouredFrame(QWidget* parent, const char* name, const QColor& colour);

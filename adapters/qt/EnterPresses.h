#pragma once
// Enter and Return press a focused push button, as Space does: a plain Qt
// button reacts to Enter only as a dialog's default button.
class QAbstractButton;

void PressOnEnter(QAbstractButton* button);

#pragma once
// Window-manager hints Qt has no API for; realised per window system.
class QWidget;

// Keeps the window out of the task bar and the pager.
void NativeSetSkipTaskbar(QWidget* window);
// Gives the window its task-bar (and pager) entry back.
void NativeSetInTaskbar(QWidget* window);
// Asks the window manager not to let the user move the window (and offers no
// close function); the caption bar stays.
void NativeSetNoMove(QWidget* window);
// Asks the window manager for no minimize and no maximize button; the window
// can still be minimized by the program.
void NativeSetNoMinMaxButtons(QWidget* window);

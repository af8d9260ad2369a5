#pragma once
// What a screen reader or a voice-control tool reads of our windows: each
// window's role, the names of fields and lists after their captions, value
// labels linked to their captions, progress bars, links, and the drawn
// pieces (lines, pictures, duplicates) left out of the accessibility tree.
//
// Each function gives a widget an accessibility interface of its own; call
// them while the window is being built, before it is first shown.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace accessible {

enum class WindowRole {
  Frame,   // a window of its own
  Dialog,  // a dialog the user fills or reads and closes
  Alert,   // a window that comes by itself: announced when it appears
};

// The window's role; its name stays its caption.
void SetWindowRole(QWidget* window, WindowRole role);

// Leaves a widget, and what it holds, out of the tree.
void LeaveOut(QWidget* widget);

// The caption labels the field (a labelled-by relation) and names it: the
// field's name is the caption's text without its closing colon.
void NameByCaption(QLabel* caption, QWidget* field);

// The caption labels a value shown beside it; the value keeps its text as
// its name.
void LinkCaption(QLabel* caption, QLabel* value);

// A label read as name followed by what it shows ("Time left 00:04:59");
// while it still shows its first text, which is no value yet, the name alone.
void NameWithValue(QLabel* label, const QString& name);

// A coloured bar read as a progress bar: its width is the value, its
// track's width the maximum.
void ProgressBar(QWidget* bar, QWidget* track, const QString& name);

// A label that is a link: the link role, a press action, a place in the
// Tab order; Enter or Space on it, or the press action, runs open.
void Link(QLabel* label, std::function<void()> open);

// The text of a caption without its closing colon and blanks.
QString WithoutColon(const QString& caption);

}  // namespace accessible

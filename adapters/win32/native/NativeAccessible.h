#pragma once
// What screen readers (through MSAA's IAccessible, which UI Automation reads
// for a window that answers it) learn of a control beyond what the system's
// own controls tell: a role, a name and a value of our own, a drawn piece
// left out, a label that is a link reached with Tab. No Windows names here.
#include <functional>
#include <string>

#include "adapters/win32/native/NativeWindow.h"

namespace native {

enum class AccessibleRole {
  Alert,        // a window that comes by itself (a break)
  Dialog,       // a window the user fills or reads and closes
  StaticText,   // a text that shows a value
  ProgressBar,  // a bar whose value is a percentage
  Link,
};

struct AccessibleDesign {
  AccessibleRole role = AccessibleRole::StaticText;
  std::function<std::string()> name;   // read each time it is asked for
  std::function<std::string()> value;  // none when empty
};

// Gives the control (or a window's client area) the role, name and value;
// a progress bar tells of each change of its width, an alert of its coming.
void SetAccessible(Handle control, AccessibleDesign design);

// A drawn piece (a bar's frame, a picture, a copy of a word): marked
// invisible to screen readers, with what it holds.
void LeaveOutOfReading(Handle control);

// A clickable label becomes a link: a Tab stop showing the focus, opened by
// Enter or Space or the default action as by a click.
void MakeLink(Handle label);

}  // namespace native

#pragma once
// What a screen reader reads of a window through MSAA (oleacc's
// IAccessible, which UI Automation reads for classic Win32 windows), in the
// order it walks them: the window's client area, then each shown child
// window in z-order, into those the object says hold children; and where
// the Tab key goes. No Windows names here.
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

struct Read {
  std::string role;   // the system's text for the role, "progress bar"
  std::string name;
  std::string value;
  bool invisible = false;  // marked so: a screen reader passes over it
  bool linked = false;
  long children = 0;  // as the object counts them
};

// The window's client area first, then its controls.
std::vector<Read> ReadAloud(std::uintptr_t form);

// The names of the controls the Tab key visits, from the first one round
// to it again.
std::vector<std::string> TabOrder(std::uintptr_t form);

// Presses the control's default action, as a screen reader or voice tool does.
bool DoDefaultAction(std::uintptr_t control);

}  // namespace probe

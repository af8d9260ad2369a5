#pragma once
// Plain windows that cover the monitors a break screen does not: topmost,
// without a task-bar entry, refusing to be closed by the user.
#include "platform/Toolkit.h"

class ICoverWindows {
 public:
  virtual ~ICoverWindows() = default;
  // Covers every monitor but the one at keep (matched by its rectangle);
  // covers already shown stay, covers of monitors no longer there go.
  virtual void CoverAllBut(const ScreenRect& keep) = 0;
  // Closes every cover.
  virtual void Uncover() = 0;
};

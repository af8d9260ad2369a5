#pragma once
// The exercise tips window: one stretching exercise as editable text and two
// buttons that do nothing. It has no handlers of its own and closes only
// through its title bar.
#include <string>

#include "platform/Controls.h"

class IOefeningenView {
 public:
  virtual ~IOefeningenView() = default;
  virtual IWindow& Form() = 0;
};

namespace frmOefeningen {
// Text1's design text: four lines, each ended by CR LF.
std::string Text1();
}  // namespace frmOefeningen

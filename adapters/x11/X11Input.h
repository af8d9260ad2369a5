#pragma once
// Cursor and key state on X11: the pointer from the root window, keys and
// buttons down now from the key map and the pointer's button mask, and keys or
// buttons pressed since the previous query from XInput2 raw events.
#include <memory>

#include "platform/User32.h"

// The X11 source on the display named by the toolkit's DISPLAY; where no X
// display can be opened, a source that sees only the cursor through Qt.
std::unique_ptr<IInput> CreateX11Input();

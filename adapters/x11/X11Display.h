#pragma once
// Whether the X server DISPLAY names can be reached: connected to once and
// let go (false when DISPLAY is unset or empty).
bool CanReachX11Display();

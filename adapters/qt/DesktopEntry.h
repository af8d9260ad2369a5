#pragma once
// The name of the program's desktop entry (its file name without
// ".desktop"). It is the windows' Wayland app id and X11 window class, and
// the entry the notifications name, so that desktops show the installed
// program's own name and icon for both.
inline constexpr const char* kDesktopEntryName = "org.rsitempolino.RSITempolino";

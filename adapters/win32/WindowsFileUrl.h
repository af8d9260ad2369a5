#pragma once
// A Windows path as a file URL, the form the About box hands the shell.
#include <string>

// "file:///C:/Program%20Files/..." for "C:\Program Files\...": separators as
// "/", bytes other than letters, digits and -._~/: as %XX (UTF-8 bytes too).
std::string WindowsFileUrl(const std::string& path);

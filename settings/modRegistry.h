#pragma once
// Two general routines: write and read one text value under any key.
#include <string>

#include "platform/Registry.h"

// Opens (creating when missing) root\path and sets name to text as REG_SZ,
// without a terminating NUL. An empty text is replaced by " ", and the
// caller's variable holds " " afterwards. True when the value was written.
bool WriteRegText(IRegistry& reg, HKEY root, const std::string& path, const std::string& name,
                  std::string& text);

// The text of root\path\name: the data up to its first NUL read through a
// 1024-byte buffer; a REG_DWORD as "&h" and upper-case hex digits. Empty on
// any failure, for data longer than the buffer and for other types.
std::string ReadRegText(IRegistry& reg, HKEY root, const std::string& path,
                        const std::string& name);

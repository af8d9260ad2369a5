#pragma once
// The NOTIFYICONDATAA record handed to the shell's tray: fields, their byte
// layout, and the tooltip field's text rule.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ShellNotify.h"

struct NOTIFYICONDATAA {
  uint32_t cbSize = 0;            // offset 0
  uint32_t hWnd = 0;              // offset 4: the window the callback goes to
  uint32_t uID = 0;               // offset 8
  uint32_t uFlags = 0;            // offset 12: NIF_* bits
  uint32_t uCallbackMessage = 0;  // offset 16
  uint32_t hIcon = 0;             // offset 20
  std::array<char, 64> szTip{};   // offset 24: ANSI text, NUL-terminated

  // The record as the shell reads it: 88 bytes, little-endian.
  NotifyIconBytes Bytes() const;
  static NOTIFYICONDATAA FromBytes(const NotifyIconBytes& bytes);
  // szTip's text up to its NUL (or all 64 bytes when there is none).
  std::string Tip() const;
};

// Fills szTip with text converted to the ANSI code page, cut so that it and
// its terminating NUL fit: at most 63 bytes, never inside a character. The
// bytes after the NUL are zero.
void SetTipText(NOTIFYICONDATAA& nid, const std::string& text);

// The longest prefix of UTF-8 text that fits in maxBytes without splitting a
// character (an invalid byte counts as a character of its own).
std::string CutUtf8(const std::string& text, std::size_t maxBytes);

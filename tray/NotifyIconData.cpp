/*
 * Converts a tray icon record to and from a fixed byte layout, and fits tip text into it. Bytes
 * and FromBytes mirror each other: six 32-bit little-endian fields fill bytes 0 to 23 and the tip
 * follows at 24, so an offset must change in both. SetTipText relies on CutUtf8 to shorten text
 * without splitting a character.
 */
#include "tray/NotifyIconData.h"

#include <algorithm>
#include <cstring>

namespace {

void PutU32(NotifyIconBytes& b, std::size_t at, uint32_t v) {
  // Lowest byte first, whatever the host's own order: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const NotifyIconBytes& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// The length of the UTF-8 sequence that starts at text[i], or 1 when the
// bytes there do not form a valid sequence.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t n = 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 lie beyond Unicode's
  // range; they keep length 1.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  // Must come before the loop, which would otherwise read past the end of a text cut off in
  // mid-sequence.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

NotifyIconBytes NOTIFYICONDATAA::Bytes() const {
  NotifyIconBytes b{};
  PutU32(b, 0, cbSize);
  PutU32(b, 4, hWnd);
  PutU32(b, 8, uID);
  PutU32(b, 12, uFlags);
  PutU32(b, 16, uCallbackMessage);
  PutU32(b, 20, hIcon);
  std::memcpy(b.data() + 24, szTip.data(), szTip.size());
  return b;
}

NOTIFYICONDATAA NOTIFYICONDATAA::FromBytes(const NotifyIconBytes& b) {
  NOTIFYICONDATAA nid;
  nid.cbSize = GetU32(b, 0);
  nid.hWnd = GetU32(b, 4);
  nid.uID = GetU32(b, 8);
  nid.uFlags = GetU32(b, 12);
  nid.uCallbackMessage = GetU32(b, 16);
  nid.hIcon = GetU32(b, 20);
  std::memcpy(nid.szTip.data(), b.data() + 24, nid.szTip.size());
  return nid;
}

std::string NOTIFYICONDATAA::Tip() const {
  // A tip that fills the array without a terminator is returned whole, as the search stops at the
  // array's end.
  const auto end = std::find(szTip.begin(), szTip.end(), '\0');
  return std::string(szTip.begin(), end);
}

std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = SequenceLength(text, i);
    // Stops before a character that would not fit whole: "aé" takes 3 bytes, so a limit of 2
    // leaves "a".
    if (i + n > maxBytes) break;
    i += n;
  }
  return text.substr(0, i);
}

void SetTipText(NOTIFYICONDATAA& nid, const std::string& text) {
  // The ANSI code page is UTF-8 here, so the text needs no conversion.
  const std::string ansi = CutUtf8(text, nid.szTip.size() - 1);
  // Clears what a longer earlier tip left behind; the byte held back above keeps the text
  // terminated.
  nid.szTip.fill('\0');
  std::memcpy(nid.szTip.data(), ansi.data(), ansi.size());
}

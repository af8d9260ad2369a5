/*
 * Turns a 32-bit notify-icon record, held as raw bytes, into the NOTIFYICONDATAA layout of the
 * running build and hands it to the shell. ShellNotifyIcon converts through NativeNotifyIconData,
 * while ShowBalloon fills its own structure. Both name an icon by window and id, and the icon must
 * have been added before a balloon can show on it.
 */
#include "adapters/win32/native/NativeTray.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace native {
namespace {

std::uint32_t U32(const NotifyIconRecord32& r, std::size_t offset) {
  // Built byte by byte, lowest first, so offset needs no alignment: 88, 0, 0, 0 gives 88.
  return static_cast<std::uint32_t>(r[offset]) | static_cast<std::uint32_t>(r[offset + 1]) << 8 |
         static_cast<std::uint32_t>(r[offset + 2]) << 16 |
         static_cast<std::uint32_t>(r[offset + 3]) << 24;
}

// A 32-bit handle as a native one: sign-extended, as Windows widens them.
template <typename H>
H Handle(std::uint32_t value) {
  return reinterpret_cast<H>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
}

}  // namespace

std::vector<std::uint8_t> NativeNotifyIconData(const NotifyIconRecord32& record) {
  // A record whose size field is wrong yields an empty vector, which ShellNotifyIcon reports as 0.
  if (U32(record, 0) != record.size()) return {};
#ifdef _WIN64
  NOTIFYICONDATAA nid{};
  // Handles take 8 bytes here and shift the later fields, so the record is copied field by field.
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = Handle<HWND>(U32(record, 4));
  nid.uID = U32(record, 8);
  nid.uFlags = U32(record, 12);
  nid.uCallbackMessage = U32(record, 16);
  nid.hIcon = Handle<HICON>(U32(record, 20));
  static_assert(sizeof(nid.szTip) >= 64);
  std::memcpy(nid.szTip, record.data() + 24, 64);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&nid);
  return std::vector<std::uint8_t>(bytes, bytes + NOTIFYICONDATAA_V1_SIZE);
#else
  static_assert(NOTIFYICONDATAA_V1_SIZE == 88);
  return std::vector<std::uint8_t>(record.begin(), record.end());
#endif
}

int ShellNotifyIcon(std::uint32_t message, const NotifyIconRecord32& record) {
  std::vector<std::uint8_t> bytes = NativeNotifyIconData(record);
  if (bytes.empty()) return 0;
  NOTIFYICONDATAA nid{};
  // The fields past the copied part stay zero.
  std::memcpy(&nid, bytes.data(), bytes.size());
  return ::Shell_NotifyIconA(message, &nid) ? 1 : 0;
}

void ShowBalloon(std::uint32_t window, std::uint32_t id, const std::string& title,
                 const std::string& text) {
  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = Handle<HWND>(window);
  nid.uID = id;
  // With this flag alone the icon, tip and callback stay unchanged.
  nid.uFlags = NIF_INFO;
  nid.dwInfoFlags = NIIF_INFO;
  std::snprintf(nid.szInfo, sizeof nid.szInfo, "%s", text.c_str());
  std::snprintf(nid.szInfoTitle, sizeof nid.szInfoTitle, "%s", title.c_str());
  ::Shell_NotifyIconA(NIM_MODIFY, &nid);
}

}  // namespace native

// The program's 88-byte tray record (the 32-bit layout) as the native
// NOTIFYICONDATAA of this build: every field where the shell reads it, the
// handles widened as Windows widens 32-bit handles. (The core's own record
// type shares the native structure's name, so the bytes are built here.)
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "adapters/win32/native/NativeTray.h"

namespace {

void Put(native::NotifyIconRecord32& r, std::size_t offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

native::NotifyIconRecord32 Record(std::uint32_t hWnd, std::uint32_t hIcon, const std::string& tip) {
  native::NotifyIconRecord32 r{};
  Put(r, 0, 88);
  Put(r, 4, hWnd);
  Put(r, 8, 1);
  Put(r, 12, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  Put(r, 16, WM_MOUSEMOVE);
  Put(r, 20, hIcon);
  std::memcpy(r.data() + 24, tip.data(), tip.size());
  return r;
}

NOTIFYICONDATAA Translate(const native::NotifyIconRecord32& r) {
  const std::vector<std::uint8_t> bytes = native::NativeNotifyIconData(r);
  EXPECT_EQ(bytes.size(), NOTIFYICONDATAA_V1_SIZE);
  NOTIFYICONDATAA nid{};
  std::memcpy(&nid, bytes.data(), std::min(bytes.size(), sizeof nid));
  return nid;
}

TEST(NotifyIconTranslation, FieldsLandInTheNativeLayout) {
  // A 63-character tip and its NUL fill the whole field.
  const std::string tip = " Break in: 00:59:59 " + std::string(43, 'x');
  const NOTIFYICONDATAA nid = Translate(Record(0x0001002A, 0x00050003, tip + '\0'));
  EXPECT_EQ(nid.cbSize, NOTIFYICONDATAA_V1_SIZE);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(nid.hWnd), 0x0001002Au);
  EXPECT_EQ(nid.uID, 1u);
  EXPECT_EQ(nid.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(nid.uCallbackMessage, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(nid.hIcon), 0x00050003u);
  EXPECT_EQ(std::string(nid.szTip), tip);
  EXPECT_EQ(nid.szTip[63], '\0');
}

TEST(NotifyIconTranslation, HandlesAreSignExtended) {
  const NOTIFYICONDATAA nid = Translate(Record(0xFFFF8001, 0x80000010, std::string(1, '\0')));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(nid.hWnd), static_cast<LONG_PTR>(static_cast<LONG>(0xFFFF8001)));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(nid.hIcon), static_cast<LONG_PTR>(static_cast<LONG>(0x80000010)));
  EXPECT_EQ(nid.szTip[0], '\0');
}

TEST(NotifyIconTranslation, RecordsOfAnotherSizeAreRefused) {
  native::NotifyIconRecord32 r = Record(1, 0, std::string(1, '\0'));
  Put(r, 0, 152);
  EXPECT_TRUE(native::NativeNotifyIconData(r).empty());
  EXPECT_EQ(native::ShellNotifyIcon(NIM_ADD, r), 0);
}

}  // namespace

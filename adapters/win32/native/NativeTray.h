#pragma once
// shell32's Shell_NotifyIconA, fed with the program's 88-byte record (the
// first NOTIFYICONDATAA layout of 32-bit Windows, handles 4 bytes wide).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace native {

using NotifyIconRecord32 = std::array<std::uint8_t, 88>;

// The record in this process's own NOTIFYICONDATAA layout (first version):
// on x86-64 field by field, the handles widened with sign extension as
// 32-bit handles are, cbSize the native first-version size; in a 32-bit
// build the record unchanged. Empty when cbSize is not 88.
std::vector<std::uint8_t> NativeNotifyIconData(const NotifyIconRecord32& record);

// Calls Shell_NotifyIconA with the translated record; 0 when refused.
int ShellNotifyIcon(std::uint32_t message, const NotifyIconRecord32& record);

// Shows a balloon notification on the icon that window and id added;
// nothing when there is no such icon.
void ShowBalloon(std::uint32_t window, std::uint32_t id, const std::string& title,
                 const std::string& text);

}  // namespace native

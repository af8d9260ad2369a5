#pragma once
// Pictures on Windows: an icon or bitmap handle, owned by the picture.
#include "platform/Picture.h"

class Win32Picture : public IPicture {
 public:
  // Takes ownership of handle (an HICON for PictureType::Icon, an HBITMAP for a bitmap).
  Win32Picture(int type, std::uintptr_t handle);
  ~Win32Picture() override;
  Win32Picture(const Win32Picture&) = delete;
  Win32Picture& operator=(const Win32Picture&) = delete;

  static Picture FromIcon(std::uintptr_t icon);
  static Picture FromBitmap(std::uintptr_t bitmap);

  int Type() const override { return type_; }
  uint32_t Handle() const override { return static_cast<uint32_t>(handle_); }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  std::uintptr_t NativeHandle() const { return handle_; }

 private:
  int type_;
  std::uintptr_t handle_;
  int width_ = 0, height_ = 0;
};

// The program icon from the executable's resources, 32 x 32.
Picture ProgramIconPicture();

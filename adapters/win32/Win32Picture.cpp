/*
 * Wraps a native icon or bitmap handle in a shared picture, which reads the size once at
 * construction and destroys the handle when the last reference goes.
 */
#include "adapters/win32/Win32Picture.h"

#include "adapters/win32/native/NativeImage.h"
#include "adapters/win32/native/NativeWindow.h"

Win32Picture::Win32Picture(int type, std::uintptr_t handle) : type_(type), handle_(handle) {
  const native::ImageSize size =
      type == PictureType::Icon ? native::IconSize(handle) : native::BitmapSize(handle);
  width_ = size.width;
  height_ = size.height;
}

Win32Picture::~Win32Picture() {
  // The type given at construction selects the destroy call, so it must match the handle.
  if (type_ == PictureType::Icon) native::DestroyIcon(handle_);
  else if (type_ == PictureType::Bitmap) native::DestroyBitmap(handle_);
}

Picture Win32Picture::FromIcon(std::uintptr_t icon) {
  return std::make_shared<Win32Picture>(PictureType::Icon, icon);
}

Picture Win32Picture::FromBitmap(std::uintptr_t bitmap) {
  return std::make_shared<Win32Picture>(PictureType::Bitmap, bitmap);
}

Picture ProgramIconPicture() {
  const std::uintptr_t icon = native::LoadProgramIcon(32);
  // A failed load gives a null Picture, not an exception.
  if (!icon) return nullptr;
  return Win32Picture::FromIcon(icon);
}

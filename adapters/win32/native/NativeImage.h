#pragma once
// Icons and comctl32 image lists, by handle.
#include <cstdint>

namespace native {

struct ImageSize {
  int width = 0, height = 0;
};
// The size of an icon or bitmap (0 x 0 for an unknown handle).
ImageSize IconSize(std::uintptr_t icon);
ImageSize BitmapSize(std::uintptr_t bitmap);
void DestroyIcon(std::uintptr_t icon);
void DestroyBitmap(std::uintptr_t bitmap);

std::uintptr_t ImageListCreate(int width, int height);
void ImageListDestroy(std::uintptr_t list);
// Adds a bitmap, or an icon; the index of the new image, -1 on failure.
int ImageListAddBitmap(std::uintptr_t list, std::uintptr_t bitmap);
int ImageListAddIcon(std::uintptr_t list, std::uintptr_t icon);
int ImageListCount(std::uintptr_t list);
// A new icon from the image at index (0-based), at the list's size.
std::uintptr_t ImageListGetIcon(std::uintptr_t list, int index);
void ImageListClear(std::uintptr_t list);

}  // namespace native

/*
 * Wraps icons, bitmaps and comctl32 image lists as plain integers, cast back to handles just
 * before the system call. What the calls create belongs to the caller: a list goes back through
 * ImageListDestroy, an icon taken from a list through DestroyIcon.
 */
#include "adapters/win32/native/NativeImage.h"

#include <windows.h>
#include <commctrl.h>

namespace native {
namespace {
HIMAGELIST L(std::uintptr_t list) { return reinterpret_cast<HIMAGELIST>(list); }
}  // namespace

ImageSize IconSize(std::uintptr_t icon) {
  ICONINFO info{};
  if (!icon || !::GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return {};
  BITMAP bm{};
  ::GetObjectA(info.hbmMask, sizeof bm, &bm);
  // A monochrome icon has no colour bitmap; its mask then stacks two halves, so a 32 x 64 mask
  // gives 32 x 32.
  ImageSize size{bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
  // GetIconInfo creates both bitmaps for the caller; without these deletes each call would leak
  // them.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return size;
}

ImageSize BitmapSize(std::uintptr_t bitmap) {
  BITMAP bm{};
  if (!bitmap || !::GetObjectA(reinterpret_cast<HBITMAP>(bitmap), sizeof bm, &bm)) return {};
  return {bm.bmWidth, bm.bmHeight};
}

void DestroyIcon(std::uintptr_t icon) {
  if (icon) ::DestroyIcon(reinterpret_cast<HICON>(icon));
}

void DestroyBitmap(std::uintptr_t bitmap) {
  if (bitmap) ::DeleteObject(reinterpret_cast<HBITMAP>(bitmap));
}

std::uintptr_t ImageListCreate(int width, int height) {
  return reinterpret_cast<std::uintptr_t>(
      ::ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1));
}

void ImageListDestroy(std::uintptr_t list) {
  if (list) ::ImageList_Destroy(L(list));
}

int ImageListAddBitmap(std::uintptr_t list, std::uintptr_t bitmap) {
  // The list copies the bitmap, so the caller still owns the original.
  return ::ImageList_Add(L(list), reinterpret_cast<HBITMAP>(bitmap), nullptr);
}

int ImageListAddIcon(std::uintptr_t list, std::uintptr_t icon) {
  return ::ImageList_AddIcon(L(list), reinterpret_cast<HICON>(icon));
}

int ImageListCount(std::uintptr_t list) { return list ? ::ImageList_GetImageCount(L(list)) : 0; }

std::uintptr_t ImageListGetIcon(std::uintptr_t list, int index) {
  return reinterpret_cast<std::uintptr_t>(::ImageList_GetIcon(L(list), index, ILD_NORMAL));
}

void ImageListClear(std::uintptr_t list) {
  if (list) ::ImageList_RemoveAll(L(list));
}

}  // namespace native

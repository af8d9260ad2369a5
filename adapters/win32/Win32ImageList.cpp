#include "adapters/win32/Win32ImageList.h"

#include <algorithm>

#include "adapters/win32/Win32Picture.h"
#include "adapters/win32/native/NativeImage.h"
#include "platform/Failure.h"
#include "text/Translate.h"

Win32ImageList::Win32ImageList() = default;
Win32ImageList::~Win32ImageList() { Drop(); }

void Win32ImageList::Drop() {
  native::ImageListDestroy(list_);
  // Back to 0, so that the next List() makes a list at the current size.
  list_ = 0;
}

void Win32ImageList::SetImageWidth(int width) {
  // The size can change only while the list is empty.
  if (images_.Count() > 0) throw Failure(tx("the image size cannot change once the list holds images"));
  width_ = width;
  Drop();
}

void Win32ImageList::SetImageHeight(int height) {
  if (images_.Count() > 0) throw Failure(tx("the image size cannot change once the list holds images"));
  height_ = height;
  Drop();
}

std::uintptr_t Win32ImageList::List() {
  if (!list_) list_ = native::ImageListCreate(width_, height_);
  if (!list_) throw Failure(tx("not enough memory"));
  return list_;
}

void Win32ListImages::Add(int index, const std::string& key, const Picture& picture) {
  if (!picture) throw Failure(tx("the picture cannot be used"));
  if (index != Count() + 1) throw Failure(tx("no image at this index"));
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end())
    throw Failure(tx("the key is already in the list"));
  auto* own = dynamic_cast<Win32Picture*>(picture.get());
  if (!own) throw Failure(tx("the picture cannot be used"));
  const std::uintptr_t list = owner_.List();
  const int added = picture->Type() == PictureType::Icon
                        ? native::ImageListAddIcon(list, own->NativeHandle())
                        : native::ImageListAddBitmap(list, own->NativeHandle());
  if (added < 0) throw Failure(tx("the picture cannot be used"));
  keys_.push_back(key);
}

int Win32ListImages::Count() const { return static_cast<int>(keys_.size()); }

Picture Win32ListImages::ExtractIcon(int index) {
  if (index < 1 || index > Count()) throw Failure(tx("no image at this index"));
  const std::uintptr_t icon = native::ImageListGetIcon(owner_.List(), index - 1);
  if (!icon) throw Failure(tx("not enough memory"));
  return Win32Picture::FromIcon(icon);
}

void Win32ListImages::Clear() {
  // Reads list_ directly, since List() would create a list just to clear it.
  native::ImageListClear(owner_.list_);
  keys_.clear();
}

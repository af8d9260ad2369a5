#include "adapters/win32/Win32ImageList.h"

#include <algorithm>

#include "adapters/win32/Win32Picture.h"
#include "adapters/win32/native/NativeImage.h"
#include "platform/Error.h"

Win32ImageList::Win32ImageList() = default;
Win32ImageList::~Win32ImageList() { Drop(); }

void Win32ImageList::Drop() {
  native::ImageListDestroy(list_);
  list_ = 0;
}

void Win32ImageList::SetImageWidth(int width) {
  // The size can change only while the list is empty.
  if (images_.Count() > 0) throw VbError("Property is read-only");
  width_ = width;
  Drop();
}

void Win32ImageList::SetImageHeight(int height) {
  if (images_.Count() > 0) throw VbError("Property is read-only");
  height_ = height;
  Drop();
}

std::uintptr_t Win32ImageList::List() {
  if (!list_) list_ = native::ImageListCreate(width_, height_);
  if (!list_) throw VbError("Out of memory");
  return list_;
}

void Win32ListImages::Add(int index, const std::string& key, const Picture& picture) {
  if (!picture) throw VbError("Invalid picture");
  if (index != Count() + 1) throw VbError("Index out of bounds");
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end())
    throw VbError("Key is not unique in collection");
  auto* own = dynamic_cast<Win32Picture*>(picture.get());
  if (!own) throw VbError("Invalid picture");
  const std::uintptr_t list = owner_.List();
  const int added = picture->Type() == vbPicTypeIcon
                        ? native::ImageListAddIcon(list, own->NativeHandle())
                        : native::ImageListAddBitmap(list, own->NativeHandle());
  if (added < 0) throw VbError("Invalid picture");
  keys_.push_back(key);
}

int Win32ListImages::Count() const { return static_cast<int>(keys_.size()); }

Picture Win32ListImages::ExtractIcon(int index) {
  if (index < 1 || index > Count()) throw VbError("Index out of bounds");
  const std::uintptr_t icon = native::ImageListGetIcon(owner_.List(), index - 1);
  if (!icon) throw VbError("Out of memory");
  return Win32Picture::FromIcon(icon);
}

void Win32ListImages::Clear() {
  native::ImageListClear(owner_.list_);
  keys_.clear();
}

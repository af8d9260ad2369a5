#pragma once
// An image list: a collection of images of one size, from which an icon of
// that size can be taken.
#include <string>

#include "platform/Picture.h"

class IListImages {
 public:
  virtual ~IListImages() = default;
  // Adds a picture at a 1-based index under a unique key.
  virtual void Add(int index, const std::string& key, const Picture& picture) = 0;
  virtual int Count() const = 0;
  // A new icon picture made from the image at index, at the list's image size.
  virtual Picture ExtractIcon(int index) = 0;
  virtual void Clear() = 0;
};

class IImageList {
 public:
  virtual ~IImageList() = default;
  virtual int ImageWidth() const = 0;
  virtual void SetImageWidth(int width) = 0;
  virtual int ImageHeight() const = 0;
  virtual void SetImageHeight(int height) = 0;
  virtual IListImages& ListImages() = 0;
};

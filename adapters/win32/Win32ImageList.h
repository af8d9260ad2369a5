#pragma once
// The common-controls image list on Windows: comctl32's ImageList, which
// turns a bitmap (or any picture) into an icon of the list's size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageList.h"

class Win32ListImages : public IListImages {
 public:
  explicit Win32ListImages(class Win32ImageList& owner) : owner_(owner) {}
  void Add(int index, const std::string& key, const Picture& picture) override;
  int Count() const override;
  Picture ExtractIcon(int index) override;
  void Clear() override;

 private:
  Win32ImageList& owner_;
  std::vector<std::string> keys_;
};

class Win32ImageList : public IImageList {
 public:
  Win32ImageList();
  ~Win32ImageList() override;
  int ImageWidth() const override { return width_; }
  void SetImageWidth(int width) override;
  int ImageHeight() const override { return height_; }
  void SetImageHeight(int height) override;
  IListImages& ListImages() override { return images_; }

  // The native list, made at the current size when first needed.
  std::uintptr_t List();

 private:
  friend class Win32ListImages;
  void Drop();
  int width_ = 16, height_ = 16;
  std::uintptr_t list_ = 0;
  Win32ListImages images_{*this};
};

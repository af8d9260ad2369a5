#pragma once
// An image list on Qt: pictures of any kind in, icons of the list's image
// size out.
#include <string>
#include <vector>

#include "platform/ImageList.h"

class QtImageList : public IImageList, private IListImages {
 public:
  int ImageWidth() const override { return width_; }
  void SetImageWidth(int width) override { width_ = width; }
  int ImageHeight() const override { return height_; }
  void SetImageHeight(int height) override { height_ = height; }
  IListImages& ListImages() override { return *this; }

 private:
  void Add(int index, const std::string& key, const Picture& picture) override;
  int Count() const override { return static_cast<int>(images_.size()); }
  Picture ExtractIcon(int index) override;
  void Clear() override { images_.clear(); }

  struct Entry {
    std::string key;
    Picture picture;
  };
  int width_ = 16, height_ = 16;
  std::vector<Entry> images_;
};

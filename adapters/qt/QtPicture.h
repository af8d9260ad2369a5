#pragma once
// Pictures on Qt: an icon (all its sizes) or a bitmap, registered under a
// handle for as long as the picture lives.
#include <QIcon>
#include <QPixmap>

#include "platform/Picture.h"

class QtPicture : public IPicture {
 public:
  QtPicture(int type, const QIcon& icon, QSize size);
  ~QtPicture() override;
  QtPicture(const QtPicture&) = delete;
  QtPicture& operator=(const QtPicture&) = delete;

  // An icon picture whose own size is size (the icon may hold more sizes).
  static Picture FromIcon(const QIcon& icon, QSize size);
  static Picture FromBitmap(const QPixmap& bitmap);

  int Type() const override { return type_; }
  uint32_t Handle() const override { return handle_; }
  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }

  const QIcon& Icon() const { return icon_; }
  // The image at the picture's own size.
  QPixmap Pixmap() const;

 private:
  int type_;
  QIcon icon_;
  QSize size_;
  uint32_t handle_;
};

/*
 * Ties an icon to a fresh handle from construction to destruction, so that the handle can be
 * resolved while the picture lives.
 */
#include "adapters/qt/QtPicture.h"

#include "adapters/qt/QtHandles.h"

QtPicture::QtPicture(int type, const QIcon& icon, QSize size)
    : type_(type), icon_(icon), size_(size), handle_(NewHandle()) {
  // The registry gets the member's address, which is why pictures cannot be copied.
  RegisterIcon(handle_, &icon_);
}

QtPicture::~QtPicture() { UnregisterIcon(handle_); }

Picture QtPicture::FromIcon(const QIcon& icon, QSize size) {
  return std::make_shared<QtPicture>(PictureType::Icon, icon, size);
}

Picture QtPicture::FromBitmap(const QPixmap& bitmap) {
  return std::make_shared<QtPicture>(PictureType::Bitmap, QIcon(bitmap), bitmap.size());
}

QPixmap QtPicture::Pixmap() const {
  // QIcon may return less than was asked for: 16 x 16 for a 32 x 32 picture is then scaled up.
  QPixmap p = icon_.pixmap(size_, 1.0);
  if (!p.isNull() && p.size() != size_)
    p = p.scaled(size_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return p;
}

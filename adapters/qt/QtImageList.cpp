/*
 * Keeps keyed pictures in order and renders one as an icon of the list's current size. Indexes
 * count from 1, and Add checks everything before it inserts, so a refused picture leaves the list
 * as it was.
 */
#include "adapters/qt/QtImageList.h"

#include <QPainter>

#include "adapters/qt/QtPicture.h"
#include "platform/Failure.h"
#include "text/Translate.h"

void QtImageList::Add(int index, const std::string& key, const Picture& picture) {
  // ExtractIcon relies on this check for its unchecked cast.
  if (!dynamic_cast<const QtPicture*>(picture.get())) throw Failure(tx("the picture cannot be used"));
  // Count() + 1 appends; a lower index moves later images up by one.
  if (index < 1 || index > Count() + 1) throw Failure(tx("no image at this index"));
  for (const Entry& e : images_)
    if (!key.empty() && e.key == key) throw Failure(tx("the key is already in the list"));
  images_.insert(images_.begin() + (index - 1), Entry{key, picture});
}

Picture QtImageList::ExtractIcon(int index) {
  if (index < 1 || index > Count()) throw Failure(tx("no image at this index"));
  const auto& source = static_cast<const QtPicture&>(*images_[index - 1].picture);
  // The image fitted into the list's size, centred, the rest transparent.
  const QSize size(width_, height_);
  QPixmap icon(size);
  icon.fill(Qt::transparent);
  // A 32 x 16 image in a 16 x 16 list becomes 16 x 8 and is drawn at (0, 4).
  const QPixmap image = source.Pixmap().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&icon);
  painter.drawPixmap((width_ - image.width()) / 2, (height_ - image.height()) / 2, image);
  painter.end();
  return QtPicture::FromIcon(QIcon(icon), size);
}

#include "adapters/qt/PngFile.h"

#include <QFile>
#include <QImageReader>

QPixmap ReadPng(const QString& path) {
  QFile file(path);
  // With the format named and detection off, the reader goes straight to
  // the built-in PNG decoder.
  QImageReader reader(&file, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

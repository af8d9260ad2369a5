#include "adapters/qt/ProgramIcon.h"

#include "adapters/qt/PngFile.h"
#include "adapters/qt/QtPicture.h"

// The resource file lives in a static library: register it explicitly.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    InitIconResources();
    QIcon i;
    for (int size : {16, 22, 32, 48})
      i.addPixmap(ReadPng(QStringLiteral(":/icons/rsitempolino-%1.png").arg(size)));
    return i;
  }();
  return icon;
}

Picture ProgramIconPicture() { return QtPicture::FromIcon(ProgramIcon(), QSize(32, 32)); }

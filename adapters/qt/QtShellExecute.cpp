#include "adapters/qt/QtShellExecute.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <cstring>

namespace {
constexpr intptr_t kAccepted = 42;  // any value above 32
constexpr intptr_t kFileNotFound = 2;
}  // namespace

intptr_t QtShellExecute::ShellExecuteA(IWindow*, const char* lpOperation, const char* lpFile,
                                       const char*, const char*, int) {
  // Only the default action ("open") exists here; the working folder and the
  // show command have no meaning to the desktop's opener.
  if (lpOperation && *lpOperation && std::strcmp(lpOperation, "open") != 0) return SE_ERR_NOASSOC;
  if (!lpFile || !*lpFile) return kFileNotFound;
  const QString text = QString::fromUtf8(lpFile);
  QUrl url(text, QUrl::TolerantMode);
  // A plain path names a local file.
  if (url.scheme().size() <= 1) url = QUrl::fromLocalFile(QDir::fromNativeSeparators(text));
  return QDesktopServices::openUrl(url) ? kAccepted : SE_ERR_NOASSOC;
}

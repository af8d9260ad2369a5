#include "adapters/qt/QtShellExecute.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>
#include <cstring>

namespace {
constexpr intptr_t kAccepted = 42;  // any value above 32
constexpr intptr_t kFileNotFound = 2;
// How long xdg-open may take to say whether it could open the link. Most
// hand the link over and end at once; one still running after this (a
// browser it started in the foreground) has opened it.
constexpr int kAnswerMs = 3000;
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

  // xdg-open tells by its exit status whether the link could be opened
  // (2: a file that does not exist; 3, 4: no program for it, or it failed).
  auto* opener = new QProcess;
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setInputChannelMode(QProcess::ForwardedInputChannel);
  opener->start("xdg-open", {QString::fromUtf8(url.toEncoded())});
  if (!opener->waitForStarted(kAnswerMs)) {
    delete opener;  // no xdg-open: whatever Qt finds instead
    return QDesktopServices::openUrl(url) ? kAccepted : SE_ERR_NOASSOC;
  }
  if (!opener->waitForFinished(kAnswerMs)) {
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    return kAccepted;
  }
  const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
  const int code = opener->exitCode();
  delete opener;
  if (opened) return kAccepted;
  return code == 2 ? kFileNotFound : SE_ERR_NOASSOC;
}

/*
 * Finds the program's own files, reads and appends files, and supplies random numbers and
 * percentages. The folder lookups all start from ExePath, so they follow the executable wherever
 * it is installed. Reading and appending use POSIX calls directly and report trouble by throwing
 * Failure with a translated message.
 */
#include "adapters/qt/QtRuntime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Failure.h"
#include "text/Format.h"
#include "text/Translate.h"
#include "text/Languages.h"

std::string QtRuntime::ExePath() {
  std::error_code ec;
  // With an error_code a failed lookup does not throw, and Qt's path is used instead.
  const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return p.string();
  return QCoreApplication::applicationFilePath().toStdString();
}

std::string QtRuntime::AppPath() {
  return std::filesystem::path(ExePath()).parent_path().string();
}

std::string QtRuntime::AppExeName() {
  // The stem drops the last extension: "app.bin" gives "app".
  return std::filesystem::path(ExePath()).stem().string();
}

std::string QtRuntime::ReadmeLink() {
  const std::string name = "README.md";
  const std::filesystem::path folder = AppPath();
  const std::filesystem::path installed =
      (folder / TEMPOLINO_DOC_FROM_BIN / name).lexically_normal();
  const std::filesystem::path beside = folder / name;
  // With neither file present the link still names the installed place.
  const std::filesystem::path& found = !IsNormalFile(installed) && IsNormalFile(beside) ? beside : installed;
  return QUrl::fromLocalFile(QString::fromStdString(found.string())).toEncoded().toStdString();
}

std::vector<std::string> QtRuntime::UserLanguages() {
  return text::LanguagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string QtRuntime::CatalogueFolder() {
  const std::filesystem::path folder = AppPath();
  std::error_code ec;
  if (std::filesystem::is_directory(folder / "locale", ec)) return (folder / "locale").string();
  return (folder / TEMPOLINO_LOCALE_FROM_BIN).lexically_normal().string();
}

bool QtRuntime::IsNormalFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts, while a folder or a broken
  // link does not.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string QtRuntime::ReadFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The reason the system gives: a file that is there but may not be read
    // is not "not found".
    const int err = errno;
    if (err == ENOENT) throw Failure(tx(failure::NoSuchFile) + ": " + path);
    if (err == EACCES || err == EPERM) throw Failure(tx("no permission to read the file") + ": " + path);
    throw Failure(text::Format(tx("cannot open the file (%s)"), {std::strerror(err)}) + ": " + path);
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before close, which may overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw Failure(text::Format(tx("cannot read the file (%s)"), {why}) + ": " + path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void QtRuntime::AppendToFile(const std::string& path, const std::string& bytes) {
  // O_APPEND puts each write at the current end of the file, even if another process has added to
  // it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw Failure(text::Format(tx("cannot open the file (%s)"), {std::strerror(errno)}));
  size_t done = 0;
  // A write may take only part: of 10 bytes with 4 taken, the next pass writes 6 from offset 4.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw Failure(text::Format(tx("cannot write the file (%s)"), {why}));
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only on close.
  if (::close(fd) != 0) throw Failure(text::Format(tx("cannot write the file (%s)"), {std::strerror(errno)}));
}

// The largest result is 16777215 / 16777216, just below 1.
double QtRuntime::Rnd() {
  // 24 bits of the engine's output, as a number in [0, 1).
  return static_cast<double>(engine_() >> 8) / 16777216.0;
}

// Takes a fraction: 0.125 becomes "12.50%" where the locale uses a decimal point.
std::string QtRuntime::FormatPercent(double ratio) {
  const QLocale locale = locale_ ? *locale_ : QLocale::system();
  return locale.toString(ratio * 100.0, 'f', 2).toStdString() + "%";
}

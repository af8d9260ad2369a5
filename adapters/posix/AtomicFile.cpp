/*
 * Replaces files by writing a locked temporary beside the target, flushing it, renaming it over
 * the target and then flushing the folder. Prepare does the writing and Commit the rename, so a
 * caller can do other work between the two while the old file is still in place. The lock on the
 * temporary is what RemoveStaleTemporaries goes by: it deletes only files it can lock itself.
 * Results travel as errno values, with 0 for success.
 */
#include "adapters/posix/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

const char* const kTemporaryMark = ".new-";
constexpr size_t kRandomLength = 6;  // mkostemp's XXXXXX

// A write may take only part of the bytes, so the loop goes on from done; a call interrupted by a
// signal is repeated, not reported.
int WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

FileStamp StampFrom(const struct stat& st) {
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  return FileStamp{true, st.st_dev, st.st_ino, st.st_size,
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not passed on, since by then the rename has already taken effect.
  if (dir >= 0) {
    diskCalls.fsync(dir);
    ::close(dir);
  }
}

// "<base>.new-XXXXXX" where base ends in baseEnd.
bool IsTemporaryName(const std::string& name, const std::string& baseEnd) {
  const std::string mark = baseEnd + kTemporaryMark;
  if (name.size() < mark.size() + kRandomLength) return false;
  // The length check above keeps this unsigned subtraction from wrapping. With baseEnd "a.reg" the
  // mark has 10 characters, so the 16 of "a.reg.new-Ab12Cd" give at = 0.
  const size_t at = name.size() - kRandomLength - mark.size();
  if (name.compare(at, mark.size(), mark) != 0) return false;
  for (size_t i = name.size() - kRandomLength; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // Some file systems report size 0 for a link, hence the fallback of 255. readlink writes no
    // terminating NUL, so n alone gives the length.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size() - 1);
    if (n < 0) return current;
    const std::string link(target.data(), static_cast<size_t>(n));
    // A relative target counts from the link's own folder: /a/b pointing to c becomes /a/c.
    current = !link.empty() && link[0] == '/' ? link : FolderOf(current) + "/" + link;
  }
  return current;  // a loop: the open that follows reports it
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

DiskCalls diskCalls{::fsync, ::rename};

int PendingFile::Prepare(const std::string& path, const std::string& bytes, mode_t mode) {
  // Drops whatever an earlier Prepare left, so the object can be used again without leaking a
  // descriptor or a temporary file.
  Discard();
  target_ = FollowLinks(path);
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::string pattern = target_ + kTemporaryMark + std::string(kRandomLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return errno;
    temporary_ = name.data();
    // Locked while we live: a start that finds it locked leaves it alone. A
    // start that removed it before the lock was taken is seen here.
    ::flock(fd_, LOCK_EX);
    struct stat mine {}, there {};
    if (::fstat(fd_, &mine) == 0 && ::lstat(temporary_.c_str(), &there) == 0 &&
        mine.st_ino == there.st_ino && mine.st_dev == there.st_dev)
      break;
    ::close(fd_);
    fd_ = -1;
    temporary_.clear();
  }
  // Reached without a descriptor only when all five temporaries vanished or could not be verified.
  if (fd_ < 0) return EAGAIN;
  int err = WriteAll(fd_, bytes);
  // mkostemp creates the file with mode 0600; fchmod sets the wanted mode regardless of the umask,
  // and before the flush.
  if (!err && ::fchmod(fd_, mode) != 0) err = errno;
  if (!err && diskCalls.fsync(fd_) != 0) err = errno;
  struct stat st {};
  if (!err && ::fstat(fd_, &st) != 0) err = errno;
  if (err) {
    Discard();
    return err;
  }
  // Still true after Commit: a rename keeps the inode, size and modification time, so the target
  // then shows this same stamp.
  stamp_ = StampFrom(st);
  return 0;
}

int PendingFile::Commit() {
  if (temporary_.empty()) return EINVAL;
  if (diskCalls.rename(temporary_.c_str(), target_.c_str()) != 0) {
    // Saved first, because the close and unlink in Discard may overwrite errno.
    const int err = errno;
    Discard();
    return err;
  }
  // The name now belongs to no temporary; clearing it keeps Discard from trying to unlink it.
  temporary_.clear();
  ::close(fd_);  // the lock goes with it, after the rename
  fd_ = -1;
  // The rename itself reaches the disk with the folder.
  SyncFolder(FolderOf(target_));
  return 0;
}

int WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
  PendingFile file;
  if (const int err = file.Prepare(path, bytes, mode)) return err;
  return file.Commit();
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& baseEnd) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // closedir closes the descriptor it was given, so the listing gets a duplicate and dir stays
  // open for openat and unlinkat.
  DIR* listing = ::fdopendir(::dup(dir));
  std::vector<std::string> names;
  if (listing) {
    while (const dirent* e = ::readdir(listing))
      if (IsTemporaryName(e->d_name, baseEnd)) names.push_back(e->d_name);
    ::closedir(listing);
  }
  for (const std::string& name : names) {
    // O_NONBLOCK keeps a pipe of such a name from blocking the open, and O_NOFOLLOW refuses a
    // symbolic link.
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dir, name.c_str(), 0);
    ::close(fd);
  }
  ::close(dir);
}

int MakeFolders(const std::string& folder) {
  if (folder.empty()) return ENOENT;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  const std::string parent = FolderOf(folder);
  // FolderOf returns "/" for "/" and "." for ".", which is where the recursion ends.
  if (parent != folder) {
    if (const int err = MakeFolders(parent)) return err;
  }
  // EEXIST counts as success, since another process may create the folder after the stat above.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

int ReadWholeFile(const std::string& path, std::string& bytes, FileStamp* stamp) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return err;
  }
  bytes.clear();
  // The size is only a hint for the reservation; the loop reads until end of file, even if the
  // file grows or shrinks meanwhile.
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  if (stamp) {
    // The stamp of what was read: taken after reading, so that a change
    // made meanwhile shows as a new version next time.
    struct stat after {};
    *stamp = ::fstat(fd, &after) == 0 ? StampFrom(after) : FileStamp{};
  }
  ::close(fd);
  return 0;
}

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileStamp{};
  return StampFrom(st);
}

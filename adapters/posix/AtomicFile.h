#pragma once
// Files replaced in one step, so that a crash, a kill or a full disk never
// leaves a half-written one, and the other file helpers of the store.
#include <sys/types.h>

#include <string>

// What identifies one version of a file on disk: a file replaced by a rename
// has a new inode; one rewritten in place a new size or modification time.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The file a path finally names: symbolic links followed (also a link whose
// target does not exist yet), relative targets taken from the link's folder.
std::string FollowLinks(const std::string& path);

// The folder part of a path ("." without one).
std::string FolderOf(const std::string& path);

// A new version of a file, written and flushed to disk under a temporary
// name beside its target ("<name>.new-XXXXXX", locked while this process
// lives) and put in place by Commit. Destroyed uncommitted, it leaves the
// target as it was. A symbolic link at the path is written through: the
// target is replaced in its own folder and the link stays.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // 0 or the errno of the step that failed.
  int Prepare(const std::string& path, const std::string& bytes, mode_t mode);
  // Renames the new version over the target and flushes the folder.
  int Commit();
  // The file that is replaced (the path with its links followed).
  const std::string& Target() const { return target_; }
  // The new version's stamp, valid after Prepare.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  void Discard();
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  FileStamp stamp_;
};

// The two calls that take a new version to the disk: the file's data before
// the rename, the folder's entry after it. A test puts recording ones in
// their place to see that each is made, on what, and in which order.
struct DiskCalls {
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
extern DiskCalls diskCalls;

// Writes bytes as the new version of path in one step. 0 or errno.
int WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode);

// Removes the temporary files of PendingFile left in folder by a process
// that was killed: only those of this naming for a file name ending in
// baseEnd, owned by this user and not locked by a living writer.
void RemoveStaleTemporaries(const std::string& folder, const std::string& baseEnd);

// Creates folder and its missing parents (mode 0700). 0 or errno.
int MakeFolders(const std::string& folder);

// The whole file into bytes, with its stamp. 0 or errno; EISDIR for a folder,
// EINVAL for anything but a regular file (never blocks on a pipe).
int ReadWholeFile(const std::string& path, std::string& bytes, FileStamp* stamp = nullptr);

// The stamp of the file at path (followed through links); exists false when
// there is none.
FileStamp StampOf(const std::string& path);

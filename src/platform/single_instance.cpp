#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/folders.h"

namespace platform {

NamedMutex::~NamedMutex() {
  if (fd_ >= 0) close(fd_);  // releases the lock
}

bool NamedMutex::Create(std::string_view name) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  alreadyHeld_ = false;

  std::string fileName(name);
  std::replace(fileName.begin(), fileName.end(), '/', '_');
  if (fileName.empty() || fileName == "." || fileName == "..") fileName.assign(1, '_');
  const std::filesystem::path folder = UserConfigFolder();
  if (!CreateFolders(folder)) return false;
  const std::filesystem::path lockFile = folder / (fileName + ".lock");

  // Close-on-exec, so that a program started later (the updater) does not inherit the lock.
  fd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  // Never waits: another copy holding the lock is only noted, as the program starts regardless.
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    alreadyHeld_ = errno == EWOULDBLOCK;
    break;
  }
  return true;
}

}  // namespace platform

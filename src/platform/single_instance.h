#pragma once
// The named mutex: an exclusive lock on a file named after the program in the user's folder.
// Whether another copy already holds it is recorded but never stops the program.
#include <string_view>

namespace platform {

class NamedMutex {
 public:
  NamedMutex() = default;
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;
  ~NamedMutex();
  // Creates or opens the lock; false when the lock file could not be opened at all.
  bool Create(std::string_view name);
  bool AlreadyHeld() const { return alreadyHeld_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool alreadyHeld_ = false;
};

}  // namespace platform

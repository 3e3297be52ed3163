#include "platform/debug_output.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void WriteDebugOutput(std::string_view text) {
  // One write for the whole text, so that lines of different threads do not mix below the
  // pipe's atomic size; the loop only finishes a write the system cut short.
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace platform

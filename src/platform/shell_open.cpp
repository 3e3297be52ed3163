#include "platform/shell_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The program file that execvp would run, found before forking so that the child only makes
// calls that are safe after a fork in a threaded process.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (access(name.c_str(), X_OK) == 0) return name;
    return std::nullopt;
  }
  const char* searchPath = std::getenv("PATH");
  const std::string folders = (searchPath && searchPath[0]) ? searchPath : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Starts the program in a new session through a short-lived intermediate child, so it is not our
// child (init reaps it) and outlives us. True once the program image was executed.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The exec failure's errno comes back through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) execv(program.c_str(), argv.data());
    if (grandchild <= 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t ignored = write(report[1], &error, sizeof error);
    }
    _exit(grandchild > 0 ? 0 : 127);
  }
  close(report[1]);
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return got == 0;
}

}  // namespace

bool OpenLink(const std::string& url) {
  const auto opener = FindProgram("xdg-open");
  return opener && SpawnDetached(*opener, {"xdg-open", url});
}

bool StartProgram(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // Executable for whoever may read it.
  mode_t mode = info.st_mode | S_IXUSR;
  if (mode & S_IRGRP) mode |= S_IXGRP;
  if (mode & S_IROTH) mode |= S_IXOTH;
  if (mode != info.st_mode && chmod(path.c_str(), mode & 07777) != 0) return false;
  const auto program = FindProgram(path.find('/') == std::string::npos ? "./" + path : path);
  return program && SpawnDetached(*program, {path});
}

}  // namespace platform

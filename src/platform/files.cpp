#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Closes a descriptor when it goes out of scope.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a late write error shows here).
  bool CloseChecked() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// The entry of `folder` whose name equals `name` but for case; the smallest such name when several
// do, so the choice does not depend on the order of the folder.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (EqualsIgnoreCase(candidate, name) && (!best || candidate < *best)) best = std::move(candidate);
  }
  return best;
}

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// Windows-style wildcard match: '*' any run of characters, '?' one character, case-insensitive.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  if (WildcardMatch(pattern, name)) return true;
  // As on Windows, "name.*" also finds "name" with no extension ("*.*" finds every file).
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos && WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace

fs::path ResolvePath(std::string_view gamePath, const fs::path& base) {
  std::string text(gamePath);
  std::replace(text.begin(), text.end(), '\\', '/');

  const bool absolute = !text.empty() && text.front() == '/';
  fs::path result = absolute ? fs::path("/") : base;
  bool searching = true;  // false once a component does not exist: the rest keeps its spelling
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    // Each component on its own: a folder of this machine (UTF-8) often leads a name of game text.
    std::string component = text.substr(start, end - start);
    if (!IsValidUtf8(component)) component = Cp1252ToUtf8(component);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (searching && component != "..") {
      const fs::path folder = result.empty() ? fs::path(".") : result;
      std::error_code error;
      if (!fs::exists(folder / component, error)) {
        if (auto match = FindIgnoringCase(folder, component)) {
          result /= *match;
          continue;
        }
        searching = false;
      }
    }
    result /= component;
  }
  if (!text.empty() && text.back() == '/' && !result.empty() && result.has_filename()) result /= "";
  return result;
}

std::optional<std::vector<char>> ReadFileBytes(const fs::path& path, uint64_t maxBytes, uint64_t limit) {
  // Without blocking: opening a named pipe for reading would otherwise wait for a writer for ever.
  ScopedFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size == 0 || size > maxBytes) return std::nullopt;

  std::vector<char> bytes(limit != 0 ? std::min(limit, size) : size);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;  // the file shrank while being read
    got += static_cast<size_t>(n);
  }
  if (got == 0) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  static std::atomic<uint32_t> counter{0};
  if (!path.has_filename()) return false;
  // A short prefix of the name keeps the temporary name within the file system's limit.
  const std::string stem = "." + path.filename().string().substr(0, 128) + "." + std::to_string(getpid()) + ".";

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path.parent_path() / (stem + std::to_string(counter.fetch_add(1)) + ".tmp");
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  ScopedFd file(fd);
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0 && file.CloseChecked();
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here does not undo the write.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  ScopedFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.get() >= 0) fsync(folderFd.get());
  return true;
}

bool CreateFolders(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  return fs::is_directory(path, error);
}

FileHandle OpenForWriting(const fs::path& path, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = open(path.c_str(), flags, 0666);
  return fd >= 0 ? fd : kInvalidFile;
}

bool WriteToFile(FileHandle handle, const void* data, size_t length) {
  if (handle < 0) return false;
  return WriteAll(handle, static_cast<const char*>(data), length);
}

bool FlushFile(FileHandle handle) { return handle >= 0 && fsync(handle) == 0; }

bool CloseFile(FileHandle handle) {
  if (handle < 0) return false;
  // On Linux the descriptor is released even when close reports EINTR; never close it twice.
  return close(handle) == 0 || errno == EINTR;
}

std::vector<std::string> ListFiles(const fs::path& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = Utf8ToCp1252(it->path().filename().string());
    if (MatchesFilePattern(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform

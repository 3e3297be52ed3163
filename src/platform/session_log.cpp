/*
 * Formats log lines into a fixed buffer and writes them to one file, opened on demand by a line
 * logged while none is open. The lock is recursive because LogLineV calls OpenLog while holding
 * it. A path set while a file is open takes effect only after CloseLog(true), since OpenLog leaves
 * an open handle alone.
 */
#include "platform/session_log.h"

#include <algorithm>
#include <cstdio>

SessionLogFile& SessionLog() {
  static SessionLogFile log;
  return log;
}

void SessionLogFile::SetLogging(bool on) {
  std::lock_guard lock(lock_);
  logging_ = on;
}

bool SessionLogFile::Logging() const {
  std::lock_guard lock(lock_);
  return logging_;
}

void SessionLogFile::SetLogFile(const std::string& path) {
  std::lock_guard lock(lock_);
  logPath_ = path.substr(0, 259);
  // Compared after the cut to 259 bytes, as writtenPath_ holds the cut form too; an equal path
  // makes OpenLog append.
  newLog_ = logPath_ != writtenPath_;
}

void SessionLogFile::OpenLog() {
  std::lock_guard lock(lock_);
  if (logPath_.empty() || file_ != platform::kInvalidFile) return;
  file_ = platform::OpenForWriting(platform::ResolvePath(logPath_), !newLog_);
  if (file_ != platform::kInvalidFile) writtenPath_ = logPath_;
  newLog_ = false;
}

void SessionLogFile::CloseLog(bool close) {
  std::lock_guard lock(lock_);
  if (file_ == platform::kInvalidFile) return;
  if (close) {
    platform::CloseFile(file_);
    file_ = platform::kInvalidFile;
  } else {
    platform::FlushFile(file_);
  }
}

void SessionLogFile::LogLine(const char* format, ...) {
  va_list values;
  va_start(values, format);
  LogLineV(format, values);
  va_end(values);
}

void SessionLogFile::LogLineV(const char* format, va_list values) {
  std::lock_guard lock(lock_);
  if (!logging_) return;
  char line[kMaxLogLine];
  static constexpr char kPrefix[] = "VTLOG: ";
  constexpr size_t prefixLength = sizeof(kPrefix) - 1;
  std::snprintf(line, sizeof line, "%s", kPrefix);
  int written = std::vsnprintf(line + prefixLength, sizeof line - prefixLength, format, values);
  if (written < 0) return;
  // vsnprintf returns the length the whole text needed, not what it stored: a text of 300 is cut
  // to 256 - 7 - 1 = 248, giving a line of 255 bytes.
  size_t length = prefixLength + std::min<size_t>(static_cast<size_t>(written), sizeof line - prefixLength - 1);
  if (file_ == platform::kInvalidFile) OpenLog();
  if (file_ != platform::kInvalidFile) platform::WriteToFile(file_, line, length);
}

void SessionLogFile::WriteTrace(std::string_view text) {
  std::lock_guard lock(lock_);
  if (logging_ && file_ != platform::kInvalidFile) platform::WriteToFile(file_, text.data(), text.size());
}

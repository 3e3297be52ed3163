#pragma once
// The session log: "VTLOG: " lines from any thread while logging is on, written to the file the
// session named; debug traces join it while it is open. One log for the program.
#include <cstdarg>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/files.h"

class SessionLogFile {
 public:
  static constexpr size_t kMaxLogLine = 256;

  void LogLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LogLineV(const char* format, va_list values);
  // Closes the file (close) or flushes it.
  void CloseLog(bool close);
  void OpenLog();
  // The next open starts the file anew, unless this program has written to it already: a later
  // session of the same file (a saved game loaded by the same player, leading the same nation) adds
  // to it and keeps the earlier one's lines.
  void SetLogFile(const std::string& path);
  void SetLogging(bool on);
  bool Logging() const;
  // A debug trace, while logging is on and the log is open.
  void WriteTrace(std::string_view text);

 private:
  mutable std::recursive_mutex lock_;  // lines come from the window, simulation and AI threads
  bool logging_ = false;
  bool newLog_ = false;
  std::string logPath_;
  std::string writtenPath_;  // the file this program last opened
  platform::FileHandle file_ = platform::kInvalidFile;
};

// The program's session log.
SessionLogFile& SessionLog();

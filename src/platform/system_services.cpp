/*
 * Keeps an in-memory log of service calls and reads the kernel version. Each service function only
 * appends its own text to one process-wide log, which callers can copy out or clear. The log's
 * mutex lets these functions run on several threads at once.
 */
#include "platform/system_services.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

struct CallLog {
  std::mutex mutex;
  std::vector<std::string> calls;
};

CallLog& Log() {
  // Built on first use, so a call made during another file's static initialisation still finds a
  // constructed log.
  static CallLog log;
  return log;
}

void Record(std::string call) {
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  log.calls.push_back(std::move(call));
}

// "6.1.0-18-amd64" gives 61; anything unreadable gives 0.
int VersionFromRelease(const char* release) {
  char* end = nullptr;
  const long major = std::strtol(release, &end, 10);
  // A number must be read and a dot must follow it, so "6" alone gives 0.
  if (end == release || *end != '.') return 0;
  const char* minorText = end + 1;
  const long minor = std::strtol(minorText, &end, 10);
  // The bounds reject strtol's saturated result for an overlong number and keep the sum at 11000
  // at most.
  if (end == minorText || major < 0 || minor < 0 || major > 1000 || minor > 1000) return 0;
  return static_cast<int>(major * 10 + minor);
}

}  // namespace

void InitializeComponentModel() { Record("InitializeComponentModel()"); }
void UninitializeComponentModel() { Record("UninitializeComponentModel()"); }
void BeginTimerPeriod(uint32_t milliseconds) { Record("BeginTimerPeriod(" + std::to_string(milliseconds) + ")"); }
void EndTimerPeriod(uint32_t milliseconds) { Record("EndTimerPeriod(" + std::to_string(milliseconds) + ")"); }
void DisableAccessibilityHotKeys() { Record("DisableAccessibilityHotKeys()"); }

// Nothing ever arrives: the desktop's session changes are not watched on this platform.
bool RegisterSessionNotifications() {
  Record("RegisterSessionNotifications()");
  return true;
}

void UnregisterSessionNotifications() { Record("UnregisterSessionNotifications()"); }

std::vector<std::string> SystemServiceCalls() {
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  // The copy is made before the lock is released, so later calls do not alter the caller's list.
  return log.calls;
}

void ClearSystemServiceCalls() {
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  log.calls.clear();
}

int OperatingSystemVersion() {
  // uname runs once; its result, even the 0 of a failure, is kept for the process.
  static const int version = [] {
    utsname names{};
    return uname(&names) == 0 ? VersionFromRelease(names.release) : 0;
  }();
  return version;
}

}  // namespace platform

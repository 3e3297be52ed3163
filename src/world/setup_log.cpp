#include "world/setup_log.h"

#include <cstdio>

#include "platform/session_log.h"

namespace {

class SessionLogWriter : public SetupLog {
 protected:
  void Write(const char* format, va_list values) override { SessionLog().LogLineV(format, values); }
};

}  // namespace

void SetupLog::Line(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Write(format, values);
  va_end(values);
}

SetupLog& SessionSetupLog() {
  static SessionLogWriter log;
  return log;
}

void CollectingSetupLog::Write(const char* format, va_list values) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, values);
  lines.emplace_back(line);
}

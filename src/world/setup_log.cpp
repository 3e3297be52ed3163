#include "world/setup_log.h"

#include <cstdio>

#include "app/platform_object.h"

namespace {

class SessionLog : public SetupLog {
 protected:
  void Write(const char* format, va_list values) override { Platform().LogLineV(format, values); }
};

}  // namespace

void SetupLog::Line(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Write(format, values);
  va_end(values);
}

SetupLog& SessionSetupLog() {
  static SessionLog log;
  return log;
}

void CollectingSetupLog::Write(const char* format, va_list values) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, values);
  lines.emplace_back(line);
}

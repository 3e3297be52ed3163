/*
 * Formats printf-style messages into strings: Line packs its arguments and hands them to Write,
 * which sends or keeps the finished text.
 */
#include "world/setup_log.h"

#include <cstdio>

#include "world/world.h"

namespace {

std::string FormatLine(const char* format, va_list values) {
  va_list measure;
  // A va_list can be walked only once, so a copy measures the length; empty or failed formatting
  // gives an empty string.
  va_copy(measure, values);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string line(static_cast<size_t>(length), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, values);
  return line;
}

}  // namespace

void SetupLog::Line(const char* format, ...) {
  va_list values;
  va_start(values, format);
  Write(format, values);
  va_end(values);
}

void SessionSetupLog::Write(const char* format, va_list values) {
  world_.Port().WriteLogLine(FormatLine(format, values));
}

void CollectingSetupLog::Write(const char* format, va_list values) { lines.push_back(FormatLine(format, values)); }

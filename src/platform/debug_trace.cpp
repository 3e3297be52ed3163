/*
 * Formats a trace once, then hands the same prefixed line to both outputs.
 */
#include "platform/debug_trace.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/debug_output.h"
#include "platform/session_log.h"

void DebugTraceV(const char* format, va_list values) {
  char text[1024];
  int length = std::vsnprintf(text, sizeof text, format, values);
  if (length < 0) return;
  std::string line = "VT: ";
  // vsnprintf returns the untruncated length, so a text of 3000 characters is cut to the 1023 that
  // were stored.
  line.append(text, std::min<size_t>(static_cast<size_t>(length), sizeof text - 1));
  platform::WriteDebugOutput(line);
  SessionLog().WriteTrace(line);
}

void DebugTrace(const char* format, ...) {
  va_list values;
  va_start(values, format);
  DebugTraceV(format, values);
  va_end(values);
}

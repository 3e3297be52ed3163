/*
 * Formats a printf-style trace message, prefixes it with "VT: " and sends it to the debug output
 * and the platform's log.
 */
#include "app/debug_trace.h"

#include <cstdio>
#include <string>

#include "app/platform_object.h"
#include "platform/debug_output.h"

void DebugTraceV(const char* format, va_list values) {
  char text[1024];
  int length = std::vsnprintf(text, sizeof text, format, values);
  if (length < 0) return;
  std::string line = "VT: ";
  // vsnprintf returns the untruncated length: a 1500-character message reports 1500, but 1023 are
  // held.
  line.append(text, std::min<size_t>(static_cast<size_t>(length), sizeof text - 1));
  platform::WriteDebugOutput(line);
  Platform().WriteTraceToLog(line);
}

void DebugTrace(const char* format, ...) {
  va_list values;
  va_start(values, format);
  DebugTraceV(format, values);
  va_end(values);
}

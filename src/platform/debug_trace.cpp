#include "platform/debug_trace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/debug_output.h"

namespace {
std::atomic<platform::TraceLogSink> traceLogSink{nullptr};
}

void platform::SetTraceLogSink(TraceLogSink sink) { traceLogSink.store(sink, std::memory_order_release); }

void DebugTraceV(const char* format, va_list values) {
  char text[1024];
  int length = std::vsnprintf(text, sizeof text, format, values);
  if (length < 0) return;
  std::string line = "VT: ";
  line.append(text, std::min<size_t>(static_cast<size_t>(length), sizeof text - 1));
  platform::WriteDebugOutput(line);
  if (platform::TraceLogSink sink = traceLogSink.load(std::memory_order_acquire)) sink(line);
}

void DebugTrace(const char* format, ...) {
  va_list values;
  va_start(values, format);
  DebugTraceV(format, values);
  va_end(values);
}

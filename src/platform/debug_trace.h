#pragma once
// Debug traces: "VT: " and the formatted text to the debug output and, while a log sink is
// installed, to it (the program installs the session log's writer). Safe from any thread.
#include <cstdarg>
#include <string_view>

void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugTraceV(const char* format, va_list values);

namespace platform {

// Where each trace line goes besides the debug output; nullptr for none. The sink must be safe from
// any thread and stay callable until it is replaced.
using TraceLogSink = void (*)(std::string_view line);
void SetTraceLogSink(TraceLogSink sink);

}  // namespace platform

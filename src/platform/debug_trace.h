#pragma once
// Debug traces: "VT: " and the formatted text to the debug output and, while logging is on and the
// session log is open, to the log. Safe from any thread.
#include <cstdarg>

void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugTraceV(const char* format, va_list values);

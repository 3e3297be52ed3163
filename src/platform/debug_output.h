#pragma once
// Where debug traces go: standard error, one write per text, safe from any thread.
#include <string_view>

namespace platform {

void WriteDebugOutput(std::string_view text);

}  // namespace platform

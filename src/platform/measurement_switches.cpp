/*
 * Reads each environment variable once, at the first call, and keeps the answer in a
 * function-local static, so later changes to the environment go unnoticed.
 */
#include "platform/measurement_switches.h"

#include <cstdlib>
#include <string_view>

namespace platform {

bool DrawEveryFrame() {
  static const bool on = [] {
    const char* value = std::getenv("VT_DRAW_EVERY_FRAME");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return on;
}

const std::string& FrameStatisticsPath() {
  static const std::string path = [] {
    const char* value = std::getenv("VT_FRAME_STATISTICS");
    return std::string(value != nullptr ? value : "");
  }();
  return path;
}

}  // namespace platform

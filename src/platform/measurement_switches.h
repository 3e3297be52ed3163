#pragma once
// Switches for measuring the program, set in the environment (scripts/measure-*.sh use them):
// - "VT_DRAW_EVERY_FRAME=1" draws and presents every frame as fast as the main loop can (no pacing
//   to the display, no skipping of a frame that draws what the screen shows), for timing frames;
// - "VT_FRAME_STATISTICS=<file>" appends a line to the file about once a second: the seconds since
//   the first line, the frames drawn and shown since the last line, the game's current day, and
//   the frames since the last line whose map picture was put back instead of drawn.
#include <string>

namespace platform {

bool DrawEveryFrame();
// The statistics file; empty when none was asked for.
const std::string& FrameStatisticsPath();

}  // namespace platform

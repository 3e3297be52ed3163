#pragma once
// The main loop's figures for the measuring scripts (platform/measurement_switches.h): frames drawn
// and shown, and the game's day, written to the statistics file about once a second.
#include <cstdint>
#include <cstdio>
#include <string>

class FrameStatistics {
 public:
  // Nothing is written with an empty path.
  explicit FrameStatistics(const std::string& path);
  ~FrameStatistics();
  FrameStatistics(const FrameStatistics&) = delete;
  FrameStatistics& operator=(const FrameStatistics&) = delete;

  // A frame ended at `nowUs`, shown or not, with its kept picture put back or not; `day` is the
  // game's current day.
  void CountFrame(uint64_t nowUs, bool shown, bool pictureKept, uint32_t day);

 private:
  std::FILE* file_ = nullptr;
  uint64_t firstUs_ = 0, lastLineUs_ = 0;
  uint32_t frames_ = 0, shown_ = 0, picturesKept_ = 0;
};

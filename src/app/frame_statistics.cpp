/*
 * Counts frames between two lines of the statistics file and starts the counts again after each
 * line.
 */
#include "app/frame_statistics.h"

namespace {
constexpr uint64_t kLineEveryUs = 1'000'000;
}  // namespace

FrameStatistics::FrameStatistics(const std::string& path) {
  if (!path.empty()) file_ = std::fopen(path.c_str(), "a");
}

FrameStatistics::~FrameStatistics() {
  if (file_ != nullptr) std::fclose(file_);
}

void FrameStatistics::CountFrame(uint64_t nowUs, bool shown, bool pictureKept, uint32_t day) {
  if (file_ == nullptr) return;
  // Zero marks that no frame has been counted yet.
  if (firstUs_ == 0) firstUs_ = lastLineUs_ = nowUs;
  ++frames_;
  if (shown) ++shown_;
  if (pictureKept) ++picturesKept_;
  // With a first frame at 5,000,000, one at 5,999,999 writes nothing; one at 6,000,000 writes a
  // line starting 1.000.
  if (nowUs - lastLineUs_ < kLineEveryUs) return;
  std::fprintf(file_, "%.3f %u %u %u %u\n", static_cast<double>(nowUs - firstUs_) / 1e6, frames_, shown_, day,
               picturesKept_);
  std::fflush(file_);
  frames_ = shown_ = picturesKept_ = 0;
  lastLineUs_ = nowUs;
}

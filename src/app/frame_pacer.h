#pragma once
// When the main loop may draw its next frame. Frames follow each other one display period apart (a
// loop that falls behind by more than a period starts the count again from its late frame). Once
// frames have shown nothing new for a while, the loop looks for changes at the resting period
// instead, until a message (input, a notice) arrives or a frame shows something again. While the
// simulation runs flat out on the same processor as the window, a frame begins only after the
// loop rested three times as long as the last frame took: the window takes at most a quarter of
// the processor from the game clock. A period of 0 draws as often as the loop finds no message.
#include <algorithm>
#include <cstdint>

class FramePacer {
 public:
  static constexpr uint64_t kRestingPeriodUs = 100'000;
  static constexpr uint32_t kQuietFramesBeforeRest = 30;
  static constexpr uint64_t kSharedProcessorShare = 4;  // a frame's cost, times this, between starts

  explicit FramePacer(uint64_t periodUs) : periodUs_(periodUs) {}

  // Microseconds to wait from `nowUs` before the next frame begins; 0: it may begin now.
  uint64_t WaitBeforeFrame(uint64_t nowUs) const {
    uint64_t due = dueUs_;
    if (Resting()) due = std::max(due, lastFrameUs_ + kRestingPeriodUs);
    if (sharing_) due = std::max(due, lastFrameUs_ + lastCostUs_ * kSharedProcessorShare);
    return nowUs >= due ? 0 : due - nowUs;
  }
  // A frame begins at `nowUs`.
  void FrameBegins(uint64_t nowUs) {
    dueUs_ = nowUs - dueUs_ < periodUs_ ? dueUs_ + periodUs_ : nowUs + periodUs_;
    lastFrameUs_ = nowUs;
  }
  // The frame that began last ended at `nowUs` and showed something new, or did not;
  // `sharingProcessor`: the simulation runs flat out on the window's processor.
  void FrameEnded(uint64_t nowUs, bool shown, bool sharingProcessor) {
    quietFrames_ = shown ? 0 : quietFrames_ + 1;
    lastCostUs_ = nowUs - lastFrameUs_;
    sharing_ = sharingProcessor && periodUs_ != 0;
  }
  // A message was handled: frames follow the display again.
  void Woken() { quietFrames_ = 0; }

  bool Resting() const { return periodUs_ != 0 && quietFrames_ >= kQuietFramesBeforeRest; }
  uint64_t PeriodUs() const { return periodUs_; }

 private:
  uint64_t periodUs_;
  uint64_t dueUs_ = 0;
  uint64_t lastFrameUs_ = 0;
  uint64_t lastCostUs_ = 0;
  uint32_t quietFrames_ = 0;
  bool sharing_ = false;
};

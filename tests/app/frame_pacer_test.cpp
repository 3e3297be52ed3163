// When the main loop's frames begin: one display period apart, resting when nothing changes, and
// leaving most of a shared processor to a simulation that runs flat out.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace frame_pacer_test {

constexpr uint64_t kPeriod = 16'000;

TEST(FramePacer, FramesFollowThePeriodAndALateFrameStartsTheCountAgain) {
  FramePacer pacer(kPeriod);
  EXPECT_EQ(pacer.WaitBeforeFrame(1'000'000), 0u);
  pacer.FrameBegins(1'000'000);
  pacer.FrameEnded(1'002'000, true, false);
  EXPECT_EQ(pacer.WaitBeforeFrame(1'002'000), kPeriod - 2'000);
  // A frame a little late keeps the cadence; one later than a period starts it again from itself.
  pacer.FrameBegins(1'020'000);
  EXPECT_EQ(pacer.WaitBeforeFrame(1'030'000), 2'000u);
  pacer.FrameBegins(1'100'000);
  EXPECT_EQ(pacer.WaitBeforeFrame(1'100'000), kPeriod);
}

TEST(FramePacer, QuietFramesRestUntilAMessageOrANewPicture) {
  FramePacer pacer(kPeriod);
  uint64_t now = 0;
  const auto quietFrame = [&] {
    now += pacer.WaitBeforeFrame(now);
    pacer.FrameBegins(now);
    pacer.FrameEnded(now + 1'000, false, false);
  };
  for (uint32_t i = 0; i < FramePacer::kQuietFramesBeforeRest; ++i) quietFrame();
  EXPECT_TRUE(pacer.Resting());
  EXPECT_EQ(pacer.WaitBeforeFrame(now), FramePacer::kRestingPeriodUs);
  pacer.Woken();
  EXPECT_FALSE(pacer.Resting());
  EXPECT_EQ(pacer.WaitBeforeFrame(now), kPeriod);
  for (uint32_t i = 0; i < FramePacer::kQuietFramesBeforeRest; ++i) quietFrame();
  pacer.FrameBegins(now + FramePacer::kRestingPeriodUs);
  pacer.FrameEnded(now + FramePacer::kRestingPeriodUs, true, false);
  EXPECT_FALSE(pacer.Resting());
}

TEST(FramePacer, ASharedProcessorGetsThreeQuartersBackFromEachFrame) {
  FramePacer pacer(kPeriod);
  pacer.FrameBegins(0);
  pacer.FrameEnded(30'000, true, true);  // a frame of 30 ms
  EXPECT_EQ(pacer.WaitBeforeFrame(30'000), 90'000u);
  pacer.FrameBegins(120'000);
  pacer.FrameEnded(121'000, true, false);  // no longer shared: the period again
  EXPECT_EQ(pacer.WaitBeforeFrame(121'000), kPeriod - 1'000);
}

TEST(FramePacer, WithoutAPeriodFramesNeverWait) {
  FramePacer pacer(0);
  for (uint64_t now = 0; now < 100; ++now) {
    EXPECT_EQ(pacer.WaitBeforeFrame(now), 0u);
    pacer.FrameBegins(now);
    pacer.FrameEnded(now, false, true);
  }
  EXPECT_FALSE(pacer.Resting());
}

}  // namespace frame_pacer_test

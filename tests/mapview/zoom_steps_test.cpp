// The animated zoom comes to rest on its target itself, whatever the frames' timing: where it rests
// decides which hex lies under a point of the screen.
#include "mapview/zoom_steps.h"

#include <gtest/gtest.h>

namespace zoom_steps_test {

// Frames of `dtMs` until the target is dropped; the zoom where it rests.
float RestingZoom(ZoomMotion motion, uint32_t dtMs) {
  for (int frame = 0; frame < 10000 && motion.target != 0.0f; ++frame) StepZoomTarget(motion, dtMs);
  EXPECT_EQ(motion.target, 0.0f) << "the zoom never reached its target";
  return motion.zoom;
}

TEST(ZoomSteps, TheZoomRestsExactlyOnItsTargetAtAnyFrameRate) {
  const struct {
    float from, target, minimum, maximum, rest;
  } cases[] = {
      {0.4f, 1.0f, 0.2f, 4.0f, 1.0f},        // zooming in
      {2.5f, 1.0f, 0.2f, 4.0f, 1.0f},        // zooming out
      {1.0f, 1.0005f, 0.2f, 4.0f, 1.0005f},  // already within the last step
  };
  for (const auto& c : cases) {
    for (uint32_t dt : {3u, 7u, 16u, 17u, 33u, 100u, 300u}) {
      SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target << " at " << dt << " ms a frame");
      const ZoomMotion motion{.zoom = c.from, .target = c.target, .minimum = c.minimum, .maximum = c.maximum};
      EXPECT_EQ(RestingZoom(motion, dt), c.rest);
    }
  }
}

}  // namespace zoom_steps_test

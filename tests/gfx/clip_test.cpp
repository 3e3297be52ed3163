// Clip rectangles narrow the viewport to the client area; empty ones fail and change nothing.
#include "graphics_fixture.h"

using Clip = GraphicsFixture;

// Rectangles are left, top, right, bottom, while a viewport holds a position and a size. The
// client area ends at 480 here, so 100 to 900 becomes a height of 380, and the left edge -10
// becomes 0.
TEST_F(Clip, ClipsToClientAreaAndFlushesFirst) {
  Rect(0, 0, 10, 10);
  ASSERT_EQ(graphics.PushClipRect({-10, 100, 200, 900}), kResultOk);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].viewport, graphics.fullViewport);  // drawn before the change
  EXPECT_EQ(device->GetViewport(), (Viewport{0, 100, 200, 380, 0.0f, 1.0f}));
  EXPECT_EQ(graphics.savedViewport, graphics.fullViewport);

  Viewport inner;
  ASSERT_EQ(graphics.IntersectClipRect(150, 50, 400, 200, &inner), kResultOk);
  // The overlap of 0..200 by 100..480 with 150..400 by 50..200 is 150..200 by 100..200; inner
  // receives the viewport that was set before.
  EXPECT_EQ(device->GetViewport(), (Viewport{150, 100, 50, 100, 0.0f, 1.0f}));
  graphics.RestoreViewport(&inner);
  EXPECT_EQ(device->GetViewport(), (Viewport{0, 100, 200, 380, 0.0f, 1.0f}));
  graphics.FlushAll();
  EXPECT_EQ(device->GetViewport(), graphics.fullViewport);
}

TEST_F(Clip, EmptyRectanglesFailAndLeaveTheViewport) {
  ASSERT_EQ(graphics.SetClipRect({100, 100, 300, 300}), kResultOk);
  const Viewport before = device->GetViewport();
  // In turn: right of the client area, below it, zero width, and a bottom edge above the top.
  const platform::Rect empties[] = {{700, 0, 800, 100}, {0, 500, 10, 600}, {50, 50, 50, 60}, {50, 60, 80, 40}};
  for (const platform::Rect& r : empties) {
    EXPECT_EQ(graphics.SetClipRect(r), kResultFail);
    EXPECT_EQ(graphics.PushClipRect(r), kResultFail);
    EXPECT_EQ(device->GetViewport(), before);
  }
  Viewport save;
  EXPECT_EQ(graphics.IntersectClipRect(300, 100, 400, 200, &save), kResultFail);  // touches only the edge
  EXPECT_EQ(graphics.IntersectClipRect(0, 0, 50, 50, &save), kResultFail);
  EXPECT_EQ(device->GetViewport(), before);
}

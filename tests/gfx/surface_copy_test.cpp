// Surface copies between textures: exact pixels, and rectangles outside either surface refused.
#include "graphics_fixture.h"

using SurfaceCopy = GraphicsFixture;

TEST_F(SurfaceCopy, CopiesTheRectangleAndRefusesOnesOutside) {
  const BatchTexture source = MakeTexture(8, 8), target = MakeTexture(4, 4);
  // Each source pixel holds its own index, so a copied value tells exactly where it came from.
  for (uint32_t i = 0; i < 64; ++i) source.device->MutableLevel(0).Pixels()[i] = i;
  const uint32_t before = target.device->Version();
  const platform::Rect rect{2, 3, 4, 5};
  ASSERT_EQ(graphics.UpdateSurface(*source.device, &rect, target.device, 1, 2), kResultOk);
  // The 2 by 2 block lands at column 1, row 2, so its first pixel is source (2, 3), value 26.
  EXPECT_EQ(target.device->Level(0).Pixels()[2 * 4 + 1], 3u * 8 + 2);
  EXPECT_EQ(target.device->Level(0).Pixels()[3 * 4 + 2], 4u * 8 + 3);
  EXPECT_NE(target.device->Version(), before);

  // In order: left of the surface, past its right edge, no width, reversed, and a valid source
  // whose target columns 3 to 5 overrun a width of 4.
  const platform::Rect bad[] = {{-1, 0, 2, 2}, {0, 0, 9, 1}, {3, 3, 3, 4}, {5, 5, 2, 2}, {0, 0, 2, 2}};
  const int destX[] = {0, 0, 0, 0, 3};
  for (size_t i = 0; i < std::size(bad); ++i)
    EXPECT_EQ(graphics.UpdateSurface(*source.device, &bad[i], target.device, destX[i], 0), kResultBadArgument) << i;
  EXPECT_EQ(graphics.UpdateSurface(*source.device, nullptr, target.device, 0, 0), kResultBadArgument);  // 8x8 into 4x4
}

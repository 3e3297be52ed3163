// Where quads land and which texture corners they take.
#include "graphics_fixture.h"

using QuadGeometry = GraphicsFixture;

// The source rectangle is in pixels of the full image, so its far corner comes from 64 / (128 *
// 2.0) = 0.25; dividing by the held width alone would give 0.5.
TEST_F(QuadGeometry, ScaledTextureSourceRectangleAddressesImagePixels) {
  const BatchTexture texture = MakeTexture(128, 128, 2.0f);  // a 256-pixel image held at half size
  const platform::Rect source{0, 0, 64, 64};
  Rect(10, 20, 74, 84, texture, 3, &source);
  // Quads wait in a batch that EndScene sends to the device, so the draw records are read only
  // after it.
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  // P2 (uMin, vMax), P0 (uMin, vMin), P1 (uMax, vMax), P3 (uMax, vMin), P1, P0; screen pixels - 0.5.
  const float expected[6][4] = {{9.5f, 83.5f, 0.0f, 0.25f},   {9.5f, 19.5f, 0.0f, 0.0f},
                                {73.5f, 83.5f, 0.25f, 0.25f}, {73.5f, 19.5f, 0.25f, 0.0f},
                                {73.5f, 83.5f, 0.25f, 0.25f}, {9.5f, 19.5f, 0.0f, 0.0f}};
  for (uint32_t i = 0; i < 6; ++i) {
    const auto v = Vertex(draw, i);
    EXPECT_FLOAT_EQ(v[0], expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[1], expected[i][1]) << i;
    EXPECT_FLOAT_EQ(v[3], 1.0f) << i;  // rhw
    EXPECT_FLOAT_EQ(v[5], expected[i][2]) << i;
    EXPECT_FLOAT_EQ(v[6], expected[i][3]) << i;
    // The colour sits at byte 16, behind the four floats x, y, z and rhw, which is why the texture
    // corner starts at float 5.
    EXPECT_EQ(Colour(draw, i, 16), 0xFFFFFFFFu);
  }
}

TEST_F(QuadGeometry, DrawTextureFlipsOnlyWithSourceRectangle) {
  const BatchTexture texture = MakeTexture(100, 50);
  const platform::Rect source{0, 0, 50, 25};
  // The source covers half the texture each way, so P0 would take (0, 0) unflipped and takes (0.5,
  // 0.5) with both flips.
  graphics.DrawTexture(nullptr, texture, &source, 0x2 | 0x4, 0xFF00FF00u);
  // With the same flags but no source, P1 keeps (1, 1), where a flip would give (0, 0). The shared
  // texture lets both quads go out in one draw, the second starting at vertex 6.
  graphics.DrawTexture(nullptr, texture, nullptr, 0x2 | 0x4, 0xFF00FF00u);
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 1u);
  const auto flipped = Vertex(device->draws[0], 1);  // P0
  EXPECT_FLOAT_EQ(flipped[5], 0.5f);
  EXPECT_FLOAT_EQ(flipped[6], 0.5f);
  const auto whole = Vertex(device->draws[0], 6 + 2);  // second quad's P1: the texture's size, uv (1, 1)
  EXPECT_FLOAT_EQ(whole[0], 99.5f);
  EXPECT_FLOAT_EQ(whole[1], 49.5f);
  EXPECT_FLOAT_EQ(whole[5], 1.0f);
  EXPECT_FLOAT_EQ(whole[6], 1.0f);
}

TEST_F(QuadGeometry, SpritesCarryWorldUnitsWithoutOffset) {
  graphics.AddSprite(BatchTexture{}, {{{-1, 2}, {3, -4}, {-1, -4}, {3, 2}}}, 5.0f, false, false, 0x80112233u, nullptr, 0,
                     nullptr, BatchTexture{});
  graphics.EndScene();
  ASSERT_EQ(device->draws.size(), 1u);
  // Sprite vertices have no rhw, so the colour follows x, y and z at byte 12. The position is the
  // corner exactly as passed in.
  const auto v = Vertex(device->draws[0], 0);  // P2
  EXPECT_FLOAT_EQ(v[0], -1.0f);
  EXPECT_FLOAT_EQ(v[1], -4.0f);
  EXPECT_FLOAT_EQ(v[2], 5.0f);
  EXPECT_EQ(Colour(device->draws[0], 0, 12), 0x80112233u);
}

TEST_F(QuadGeometry, FramedRectangleBands) {
  struct Case {
    // A negative width lays the bands inside the rectangle, a positive one outside: from left edge
    // 10, -2 gives 10 to 12 and 2 gives 8 to 10. The side bands fit between the top and bottom
    // ones, so no corner is blended twice.
    int width;
    uint32_t style;
    platform::Rect top, left, bottom, right;
    uint32_t topLeftColour, bottomRightColour;
  };
  const uint32_t frame = 0x80402010u;
  // Lighter averages each colour channel with 255, darker halves it, and alpha stays: 0x40 becomes
  // (64 + 255) / 2 = 159 = 0x9F, or 0x20.
  const uint32_t lighter = 0x809F8F87u, darker = 0x80201008u;
  const Case cases[] = {
      {-2, 0x0, {10, 20, 110, 22}, {10, 22, 12, 58}, {10, 58, 110, 60}, {108, 22, 110, 58}, frame, frame},
      {2, 0x1, {8, 18, 112, 20}, {8, 20, 10, 60}, {8, 60, 112, 62}, {110, 20, 112, 60}, lighter, darker},
      {2, 0x2, {8, 18, 112, 20}, {8, 20, 10, 60}, {8, 60, 112, 62}, {110, 20, 112, 60}, darker, lighter},
  };
  for (const Case& c : cases) {
    // Without this the draws of earlier cases would still be counted below.
    device->ForgetRecords();
    ASSERT_EQ(graphics.DrawFrameRect({10, 20, 110, 60}, false, 0xFF000000u, c.width, frame, c.style), kResultOk);
    graphics.EndScene();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& draw = device->draws[0];
    ASSERT_EQ(draw.primitiveCount, 10u);  // fill and four bands
    const platform::Rect bands[4] = {c.top, c.left, c.bottom, c.right};
    for (int band = 0; band < 4; ++band) {
      // The fill takes vertices 0 to 5, so band 0 starts at 6 and band 3 at 24.
      const uint32_t first = 6u * (band + 1);
      const auto p0 = Vertex(draw, first + 1), p1 = Vertex(draw, first + 2);
      EXPECT_FLOAT_EQ(p0[0] + 0.5f, static_cast<float>(bands[band].left)) << c.width << " band " << band;
      EXPECT_FLOAT_EQ(p0[1] + 0.5f, static_cast<float>(bands[band].top)) << c.width << " band " << band;
      EXPECT_FLOAT_EQ(p1[0] + 0.5f, static_cast<float>(bands[band].right)) << c.width << " band " << band;
      EXPECT_FLOAT_EQ(p1[1] + 0.5f, static_cast<float>(bands[band].bottom)) << c.width << " band " << band;
      EXPECT_EQ(Colour(draw, first, 16), band < 2 ? c.topLeftColour : c.bottomRightColour) << band;
    }
  }
  // An empty rectangle is refused, here with no width and next with no height.
  EXPECT_EQ(graphics.DrawFrameRect({10, 20, 10, 60}, false, 0, 2, frame, 0), kResultBadArgument);
  EXPECT_EQ(graphics.DrawFrameRect({10, 20, 30, 20}, true, 0, 2, frame, 0), kResultBadArgument);
}

TEST_F(QuadGeometry, ReversedRectangleQuadKeepsItsExtentFromLeftAndTop) {
  // Right and bottom lie before left and top. The sizes |30 - 50| = 20 and |10 - 40| = 30 are laid
  // off from (50, 40), so P1 lands at (70, 70).
  graphics.DrawRectQuad({50, 40, 30, 10}, 0xFF0000FFu);
  graphics.EndScene();
  const auto p1 = Vertex(device->draws.at(0), 2);
  EXPECT_FLOAT_EQ(p1[0] + 0.5f, 70.0f);
  EXPECT_FLOAT_EQ(p1[1] + 0.5f, 70.0f);
}

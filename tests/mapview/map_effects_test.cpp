// The map effects: an effect queued at a hex sits on its centre with the offsets, shows its frames
// one frame time each from the effect sheet (from the first frame drawn) and goes after the last; a
// long pause skips frames; an effect out of view still ages; a negative size mirrors the sprite.
#include "mapview/map_effects.h"

#include <vector>

#include "world_pass_fixture.h"

namespace map_effects_test {

class MapEffectsPass : public WorldPassFixture {
 protected:
  MapEffectsPass() {
    view.visibleLeft = 0.0f;
    view.visibleTop = 0.0f;
    view.visibleRight = view.mapWidthPx;
    view.visibleBottom = view.mapHeightPx;
  }
  // The frames drawn at `now`.
  std::vector<int> DrawAt(uint32_t now) {
    gui.frameTick = now;
    canvas.Clear();
    DrawEffects(view, canvas);
    std::vector<int> frames;
    for (const HexSprite& sprite : canvas.sprites)
      frames.push_back(sprite.source.left / 64 + sprite.source.top / 64 * 8);
    return frames;
  }
  // The news mark's animation: frames 24 to 31, 200 ms each.
  static MapEffectRequest NewsMark(uint32_t hex, float sizeFactor = 1.0f) {
    return {.hex = hex,
            .firstFrame = 24,
            .frameCount = 8,
            .frameTime = 200,
            .colour = 0x9FFFFFFFu,
            .sizeFactor = sizeFactor};
  }
};

TEST_F(MapEffectsPass, AnEffectShowsEachFrameForAFrameTimeOnItsHexAndGoesAfterTheLast) {
  MapEffectRequest loss{.hex = Packed(2, 1),
                        .offsetX = 3.0f,
                        .offsetY = -2.0f,
                        .firstFrame = 0,
                        .frameCount = 16,
                        .frameTime = 100,
                        .colour = 0xBFFFFFFFu};
  view.effects.Queue(loss);
  view.effects.Queue(NewsMark(Packed(3, 1)));
  ASSERT_EQ(DrawAt(1000), (std::vector<int>{0, 24}));
  // Hex (2, 1), an even column: centre (48, 22); a 64-pixel square around it, moved by the offsets.
  const HexSprite& sprite = canvas.sprites[0];
  EXPECT_EQ(sprite.sheet, MapSheet::kEffects);
  EXPECT_FLOAT_EQ(sprite.left, 48.0f - 32.0f + 3.0f);
  EXPECT_FLOAT_EQ(sprite.bottom, view.mapHeightPx - (22.0f - 32.0f - 2.0f) - 64.0f);
  EXPECT_FLOAT_EQ(sprite.size, 64.0f);
  EXPECT_EQ(sprite.colour, 0xBFFFFFFFu);
  EXPECT_EQ(canvas.sprites[1].source.top, 3 * 64) << "frame 24 begins the sheet's fourth row";

  EXPECT_EQ(DrawAt(1100), (std::vector<int>{0, 24})) << "a frame shows for its whole time";
  EXPECT_EQ(DrawAt(1101), (std::vector<int>{1, 24}));
  EXPECT_EQ(DrawAt(1000 + 7 * 200 + 1), (std::vector<int>{14, 31}));
  EXPECT_EQ(DrawAt(1000 + 15 * 100 + 1), (std::vector<int>{15, 31}));
  EXPECT_EQ(DrawAt(1000 + 16 * 100 + 1), (std::vector<int>{})) << "both went after their last frame's time";
  EXPECT_EQ(view.effects.Count(), 0u);
}

TEST_F(MapEffectsPass, APauseSkipsFramesAnEffectOutOfViewStillAgesAndANegativeSizeMirrors) {
  view.effects.Queue(NewsMark(Packed(2, 1)));
  EXPECT_EQ(DrawAt(1000), (std::vector<int>{24}));
  EXPECT_EQ(DrawAt(6000), (std::vector<int>{})) << "aged past its last frame without showing the rest";
  EXPECT_EQ(view.effects.Count(), 0u);

  view.visibleRight = 60.0f;
  view.effects.Queue(NewsMark(Packed(5, 3)));  // its square from map x 70: right of the view
  view.effects.Queue(NewsMark(Packed(2, 1), -1.0f));
  EXPECT_EQ(DrawAt(7000), (std::vector<int>{24}));
  EXPECT_TRUE(canvas.sprites[0].flipH && canvas.sprites[0].flipV);
  EXPECT_FLOAT_EQ(canvas.sprites[0].size, 64.0f);
  EXPECT_FLOAT_EQ(canvas.sprites[0].left, 48.0f - 32.0f) << "centred on its hex as an unmirrored one";
  DrawAt(7000 + 8 * 200 + 1);
  EXPECT_EQ(view.effects.Count(), 0u) << "the effect out of view went on time too";
}

// On a map that wraps, the view past the right edge shows the map's first columns again: an effect
// on one of them is drawn there, one map width to the right of its own place.
TEST_F(MapEffectsPass, OnAWrappingMapAnEffectShowsInTheCopyBesideTheRightEdge) {
  Map(6, 4, true);  // 108 map pixels wide
  view.visibleLeft = 80.0f;
  view.visibleRight = 200.0f;
  view.effects.Queue(NewsMark(Packed(1, 1)));  // centred on map x 30
  ASSERT_EQ(DrawAt(1000), (std::vector<int>{24}));
  EXPECT_FLOAT_EQ(canvas.sprites[0].left, 30.0f - 32.0f + 108.0f);
}

}  // namespace map_effects_test

/*
 * Keeps a locked list of short sprite animations and draws them over the map. Queue turns a
 * request into a square in map pixels; DrawEffects then has AgeAndDraw advance and prune the list
 * under the lock and hand each remaining effect to its callback, which culls it against the view
 * and gives the canvas a sprite.
 */
#include "mapview/map_effects.h"

#include <algorithm>
#include <cmath>

#include "gui/gui_manager.h"
#include "mapview/hex_geometry.h"
#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

constexpr int kCellSide = 64;
constexpr int kCellsPerRow = 8;

}  // namespace

platform::Rect EffectCell(int frame) {
  // Frame 19 is column 3 of row 2, so left 192 and top 128.
  const int left = (frame % kCellsPerRow) * kCellSide, top = (frame / kCellsPerRow) * kCellSide;
  return {left, top, left + kCellSide, top + kCellSide};
}

void MapEffects::Queue(const MapEffectRequest& request) {
  MapEffect effect;
  effect.size = kCellSide * request.sizeFactor;
  // The size keeps its sign to mark mirroring, so lengths are taken from its absolute value.
  const float half = std::fabs(effect.size) * 0.5f;
  const MapPoint centre = HexCentre(HexColumn(request.hex), HexRow(request.hex));
  effect.x = centre.x - half + request.offsetX;
  effect.y = centre.y - half + request.offsetY;
  effect.frame = request.firstFrame;
  // The last frame is inclusive: first frame 16 with count 8 ends at 23.
  effect.lastFrame = request.firstFrame + request.frameCount - 1;
  // Age divides by this, so it must not be 0.
  effect.frameTime = std::max<uint32_t>(request.frameTime, 1);
  effect.colour = request.colour;
  effect.sizeByZoom = request.sizeByZoom;
  std::lock_guard<std::mutex> hold(lock_);
  effects_.push_back(effect);
}

size_t MapEffects::Count() const {
  std::lock_guard<std::mutex> hold(lock_);
  return effects_.size();
}

// The caller must hold lock_, as AgeAndDraw does.
void MapEffects::Age(uint32_t now, float zoom) {
  for (MapEffect& effect : effects_) {
    // Must precede the block that sets started, or the zoom would never be applied.
    if (!effect.started && effect.sizeByZoom) {
      const float centreX = effect.x + std::fabs(effect.size) * 0.5f,
                  centreY = effect.y + std::fabs(effect.size) * 0.5f;
      effect.size *= zoom;
      effect.x = centreX - std::fabs(effect.size) * 0.5f;
      effect.y = centreY - std::fabs(effect.size) * 0.5f;
    }
    // A clock that has gone backwards restarts the current frame at now, keeping the subtraction
    // below from underflowing.
    if (!effect.started || effect.frameStart > now) {
      effect.frameStart = now;
      effect.started = true;
    }
    // Whole frame times that have run out by `now`.
    const uint32_t frames = now > effect.frameStart ? (now - effect.frameStart - 1) / effect.frameTime : 0;
    // Capped at one past the last frame, which is enough for the erase below.
    effect.frame += static_cast<int>(std::min<uint32_t>(frames, effect.lastFrame - effect.frame + 1));
    // Moves by whole frame times to keep the remainder: start 1000, frame time 100 and now 1250
    // give two frames and a new start of 1200.
    effect.frameStart += frames * effect.frameTime;
  }
  std::erase_if(effects_, [](const MapEffect& effect) { return effect.frame > effect.lastFrame; });
}

void DrawEffects(CMapView& view, MapCanvas& canvas) {
  const bool wraps = view.TheWorld().map.Wraps();
  // The callback runs with the effect lock held, so it must not call Queue or Count.
  view.effects.AgeAndDraw(view.Gui().frameTick, view.zoom, [&](const MapEffect& effect) {
    const float side = std::fabs(effect.size);
    // On a map that wraps, an effect left of the view shows in the copy of the map drawn beside its
    // right edge, as its hex does.
    float x = effect.x;
    if (wraps && x + side < view.visibleLeft) x += view.mapWidthPx;
    if (view.visibleLeft > x + side || std::max(view.visibleTop, 0.0f) > effect.y + side || x > view.visibleRight ||
        effect.y > view.visibleBottom)
      return;
    HexSprite sprite;
    sprite.sheet = MapSheet::kEffects;
    sprite.source = EffectCell(effect.frame);
    sprite.left = x;
    // The canvas takes the distance from the map's bottom edge to the square's lower edge.
    sprite.bottom = view.mapHeightPx - effect.y - side;
    sprite.size = side;
    sprite.colour = effect.colour;
    sprite.flipH = sprite.flipV = effect.size < 0.0f;
    canvas.Sprite(sprite);
  });
}

#pragma once
// The map's short animations (a unit lost, a hit, a news mark): any thread queues one at a hex; the
// map frame draws each from the effect sheet ("GRAPHICS\\EBITS.PNG", 64-pixel cells in rows of 8)
// and ages it by the GUI frame clock until its last frame has shown. The list has a lock of its own,
// taken for each change of it; nothing else is held meanwhile.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/main_window.h"

// The animations of the effect sheet, by first frame and count: a unit's loss (a fireball burning
// down into smoke), the burst where a shot or a strike lands, the mark of a news item, and the
// flash of a gun firing.
namespace map_effect_frames {
inline constexpr int kLoss = 0, kLossCount = 16;
inline constexpr int kImpact = 16, kImpactCount = 8;
inline constexpr int kNewsMark = 24, kNewsMarkCount = 8;
inline constexpr int kMuzzleFlash = 32, kMuzzleFlashCount = 8;
}  // namespace map_effect_frames

struct MapEffectRequest {
  uint32_t hex = 0;
  float offsetX = 0.0f, offsetY = 0.0f;  // from the hex centre, map pixels
  int firstFrame = 0;
  int frameCount = 1;
  uint32_t frameTime = 100;  // milliseconds per frame; 0 counts as 1
  uint32_t colour = 0xFFFFFFFFu;
  float sizeFactor = 1.0f;  // of 64 map pixels; a negative one mirrors the sprite
  // The size factor is times the view's zoom when the effect is first drawn (the window thread's
  // zoom, which a producer on another thread may not read), so that it shows at one screen size.
  bool sizeByZoom = false;
};

// One animation: its square's top left corner and side in map pixels, the frame it shows and its
// last, when the frame began (the first frame begins at the first frame drawn after the queueing).
struct MapEffect {
  float x = 0.0f, y = 0.0f, size = 64.0f;
  int frame = 0, lastFrame = 0;
  uint32_t frameStart = 0, frameTime = 1;
  bool started = false;
  bool sizeByZoom = false;
  uint32_t colour = 0xFFFFFFFFu;
};

// The sheet cell of frame `frame`.
platform::Rect EffectCell(int frame);

class MapEffects {
 public:
  // Any thread.
  void Queue(const MapEffectRequest& request);
  // The map frame (window thread): every effect is advanced to `now` (ms), those past their last
  // frame go, and `draw` sees each of the rest at its frame; one sized by the zoom takes `zoom` on
  // its first frame drawn, about the same centre.
  template <typename Draw>
  void AgeAndDraw(uint32_t now, float zoom, Draw&& draw) {
    std::lock_guard<std::mutex> hold(lock_);
    Age(now, zoom);
    for (const MapEffect& effect : effects_) draw(effect);
  }
  size_t Count() const;

 private:
  void Age(uint32_t now, float zoom);

  mutable std::mutex lock_;
  std::vector<MapEffect> effects_;
};

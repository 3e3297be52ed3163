// The band box while the player drags it: four bars two screen pixels thick, green over a dark
// shadow one screen pixel down and right.
#include <algorithm>
#include <cmath>

#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"

namespace {

constexpr uint32_t kShadow = 0xAF000000u;
constexpr uint32_t kBand = 0xAF00FF00u;

// A bar over map pixels x0..x1, y0..y1 (y downwards), moved by (shift, shift).
void Bar(const CMapView& view, MapCanvas& canvas, float x0, float y0, float x1, float y1, float shift,
         uint32_t colour) {
  const float left = x0 + shift, right = x1 + shift;
  const float top = view.mapHeightPx - (y0 + shift), bottom = view.mapHeightPx - (y1 + shift);
  canvas.Quad({{left, right, right, left}, {top, top, bottom, bottom}, colour});
}

}  // namespace

void DrawBandBox(const CMapView& view, MapCanvas& canvas) {
  if (!view.bandActive || view.bandExtentX == 0.0f || view.bandExtentY == 0.0f) return;
  const float left = view.bandStartX + std::min(view.bandExtentX, 0.0f);
  const float top = view.bandStartY + std::min(view.bandExtentY, 0.0f);
  const float w = std::fabs(view.bandExtentX), h = std::fabs(view.bandExtentY);
  const float t = view.zoom;  // map pixels per screen pixel
  for (const auto& [shift, colour] : {std::pair{t, kShadow}, std::pair{0.0f, kBand}}) {
    Bar(view, canvas, left, top, left + w, top + 2 * t, shift, colour);
    Bar(view, canvas, left, top, left + 2 * t, top + h, shift, colour);
    Bar(view, canvas, left + w, top, left + w + 2 * t, top + h, shift, colour);
    Bar(view, canvas, left, top + h, left + w, top + h + 2 * t, shift, colour);
  }
}

/*
 * Places a hex's sprite in upward-running map coordinates and scales a colour's alpha by zoom.
 */
#include "mapview/hex_sprites.h"

#include "mapview/map_view.h"

HexSprite HexSpriteAt(const CMapView& view, const VisibleHex& hex, MapSheet sheet, const platform::Rect& cell,
                      uint32_t colour, float size) {
  const float half = kHexSpriteSize / 2.0f;
  const float top = view.mapHeightPx - (hex.centre.y - half);
  return {sheet, cell, hex.centre.x - half, top - size, size, colour, false, false};
}

int FadeAlpha(float zoom, float full, float gone, int alpha) {
  // With these two tests first, the division runs only when full < zoom <= gone, so equal limits
  // never divide by zero.
  if (zoom <= full) return alpha;
  if (zoom > gone) return -1;
  return RoundHalfEven((1.0 - (static_cast<double>(zoom) - full) / (static_cast<double>(gone) - full)) * alpha);
}

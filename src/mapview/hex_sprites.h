#pragma once
// What the flat passes share: the cells of the map atlas, the place of a hex's sprite, and the
// colour rules (zoom fades that scale only the alpha byte, masked colours).
#include <cstdint>

#include "mapview/map_canvas.h"
#include "mapview/visible_hexes.h"

class CMapView;

namespace hex_cells {
inline constexpr platform::Rect kRing{576, 640, 640, 704};  // highlights, unit-type and deployment rings
inline constexpr platform::Rect kGrid{640, 640, 704, 704};
inline constexpr platform::Rect kFill{704, 640, 768, 704};  // every colour overlay
inline constexpr platform::Rect kHotspot{768, 640, 832, 704};
inline constexpr platform::Rect kUnitDot{832, 640, 896, 704};
inline constexpr int kBorderPieces = 23;
// Border piece 0..22: pieces 0-15 in the row at y 512, 16-22 in the row at y 576.
constexpr platform::Rect BorderPiece(int piece) {
  const int left = (piece % 16) * 64, top = 512 + (piece / 16) * 64;
  return {left, top, left + 64, top + 64};
}
}  // namespace hex_cells

inline constexpr float kHexSpriteSize = 30.0f;
inline constexpr float kBorderSpriteSize = 32.0f;

// A sprite of `size` over a visible hex: its top left corner 15 map pixels left of and above the
// hex's centre (where it is drawn, past the wrap seam too), y turned upwards.
HexSprite HexSpriteAt(const CMapView& view, const VisibleHex& hex, MapSheet sheet, const platform::Rect& cell,
                      uint32_t colour, float size = kHexSpriteSize);

// The alpha of a colour faded out between zoom `full` (kept whole at or below) and `gone` (nothing
// above): round((1 - (zoom - full) / (gone - full)) x alpha), or -1 above `gone`.
int FadeAlpha(float zoom, float full, float gone, int alpha);

inline uint32_t WithAlpha(uint32_t colour, int alpha) {
  return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (colour & 0xFFFFFFu);
}
inline int AlphaOf(uint32_t colour) { return static_cast<int>(colour >> 24); }

// A masked colour draws only when its alpha without the top bit is not 0, and always without that
// bit (0xFF becomes 0x7F); 0 when it does not draw.
inline uint32_t MaskedColour(uint32_t colour) { return (colour & 0x7F000000u) != 0 ? colour & 0x7FFFFFFFu : 0; }

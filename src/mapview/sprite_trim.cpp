/*
 * Cuts a sprite's cell into horizontal bands without their clear margins and maps each band to a
 * quad in the scene. Trim asks Bands for the cell's rectangles and then applies position, scale
 * and mirroring, so the cached bands serve any sprite that shares the cell. The sheet is decoded
 * on the first request and kept until Forget, which also drops the bands.
 */
#include "mapview/sprite_trim.h"

#include <algorithm>

#include "gfx/image_file.h"

namespace {

// Packs the four edges into 16 bits each, so cells have distinct keys as long as their edges lie
// within 0 to 65535.
uint64_t Key(const platform::Rect& r) {
  return static_cast<uint64_t>(static_cast<uint16_t>(r.left)) |
         static_cast<uint64_t>(static_cast<uint16_t>(r.top)) << 16 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.right)) << 32 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.bottom)) << 48;
}

}  // namespace

// The next Trim reads the file again. References returned by Bands end here.
void SpriteTrim::Forget() {
  read_ = false;
  image_ = {};
  bands_.clear();
}

const std::vector<platform::Rect>& SpriteTrim::Bands(const platform::Rect& cell) {
  if (!read_) {
    // Set before the attempt, so a sheet that cannot be read is not tried again for every sprite.
    read_ = true;
    std::vector<char> bytes;
    std::string error;
    if (!ReadImageFileBytes(gamePath_, bytes, error) ||
        !DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image_, error) ||
        image_.levels.empty() || IsCompressedFormat(image_.info.format))
      image_ = {};
  }
  const auto found = bands_.find(Key(cell));
  if (found != bands_.end()) return found->second;
  // The entry is made before it is filled, and an empty one is a valid result: a cell with nothing
  // in it is found above next time and not scanned again.
  std::vector<platform::Rect>& bands = bands_[Key(cell)];
  const TextureLevel* level = image_.levels.empty() ? nullptr : &image_.levels[0];
  // The height limit of 4 * 32 = 128 rows keeps the bands within the fixed array that Trim fills.
  if (level == nullptr || cell.left < 0 || cell.top < 0 || cell.right > static_cast<int>(level->width) ||
      cell.bottom > static_cast<int>(level->height) || cell.bottom - cell.top > kBandRows * kMostBands) {
    bands.push_back(cell);
    return bands;
  }
  // Each row's span of texels that are not clear (left >= right: none).
  std::vector<std::pair<int, int>> spans;
  for (int y = cell.top; y < cell.bottom; ++y) {
    // Starts inside out, so the first texel that is not clear sets both ends, and a row without
    // one has no effect on the minimum and maximum taken for its band.
    std::pair<int, int> span{cell.right, cell.left};
    const uint32_t* row = level->Pixels() + static_cast<size_t>(y) * level->width;
    // The top byte is the alpha; even a faint texel counts as drawn.
    for (int x = cell.left; x < cell.right; ++x)
      if ((row[x] >> 24) != 0) span = {std::min(span.first, x), std::max(span.second, x + 1)};
    spans.push_back(span);
  }
  for (int top = cell.top; top < cell.bottom; top += kBandRows) {
    const int bottom = std::min(top + kBandRows, cell.bottom);
    int left = cell.right, right = cell.left;
    // The band's rows and one row either side: a texel the band draws may blend with those.
    for (int y = std::max(top - 1, cell.top); y < std::min(bottom + 1, cell.bottom); ++y) {
      left = std::min(left, spans[static_cast<size_t>(y - cell.top)].first);
      right = std::max(right, spans[static_cast<size_t>(y - cell.top)].second);
    }
    if (left >= right) continue;
    // The right edge is exclusive. In a cell from 0 to 64, texels 10 to 19 give a span of 10 to 20
    // and a band of 9 to 21; at the cell's border the extra column is left off, so no texel of a
    // neighbouring cell is shown.
    bands.push_back({std::max(left - 1, cell.left), top, std::min(right + 1, cell.right), bottom});
  }
  return bands;
}

int SpriteTrim::Trim(const HexSprite& sprite, std::array<SpriteQuad, kMostBands>& quads) {
  const platform::Rect& cell = sprite.source;
  // A cell without area would divide by zero below, so it yields one quad of the full sprite size.
  if (cell.right <= cell.left || cell.bottom <= cell.top) {
    quads[0] = {cell, sprite.left, sprite.bottom, sprite.size, sprite.size};
    return 1;
  }
  const float scaleX = sprite.size / static_cast<float>(cell.right - cell.left);
  const float scaleY = sprite.size / static_cast<float>(cell.bottom - cell.top);
  // Where a texel column's left edge and a texel row's top edge fall in the scene (y upwards), with
  // the mirrors; every band computes its edges here, so neighbouring bands share them exactly.
  const auto xAt = [&](int column) {
    // Mirroring measures from the cell's other edge: in a 64 texel cell drawn at size 64, column
    // 10 falls at 10, or at 54 when flipped.
    return sprite.left + static_cast<float>(sprite.flipH ? cell.right - column : column - cell.left) * scaleX;
  };
  const auto yAt = [&](int row) {
    // Rows count downwards and the scene upwards, so the cell's top row lands at bottom + size
    // unless flipped.
    return sprite.bottom + sprite.size - static_cast<float>(sprite.flipV ? cell.bottom - row : row - cell.top) * scaleY;
  };
  int count = 0;
  for (const platform::Rect& band : Bands(cell)) {
    // A mirror swaps the order of the two edges, hence the minimum for the corner and the absolute
    // difference for the size. The source band stays unmirrored.
    const float x0 = xAt(band.left), x1 = xAt(band.right), y0 = yAt(band.top), y1 = yAt(band.bottom);
    quads[static_cast<size_t>(count++)] = {band, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0),
                                           std::abs(y1 - y0)};
  }
  return count;
}

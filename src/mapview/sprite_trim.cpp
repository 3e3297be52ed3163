#include "mapview/sprite_trim.h"

#include <algorithm>
#include <vector>

#include "gfx/image_file.h"

namespace {

uint64_t Key(const platform::Rect& r) {
  return static_cast<uint64_t>(static_cast<uint16_t>(r.left)) |
         static_cast<uint64_t>(static_cast<uint16_t>(r.top)) << 16 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.right)) << 32 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.bottom)) << 48;
}

}  // namespace

void SpriteTrim::Forget() {
  read_ = false;
  image_ = {};
  bounds_.clear();
}

platform::Rect SpriteTrim::Bounds(const platform::Rect& cell) {
  if (!read_) {
    read_ = true;
    std::vector<char> bytes;
    std::string error;
    if (!ReadImageFileBytes(gamePath_, bytes, error) ||
        !DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image_, error) ||
        image_.levels.empty() || IsCompressedFormat(image_.info.format))
      image_ = {};
  }
  if (image_.levels.empty()) return cell;
  const TextureLevel& level = image_.levels[0];
  if (cell.left < 0 || cell.top < 0 || cell.right > static_cast<int>(level.width) ||
      cell.bottom > static_cast<int>(level.height) || cell.left >= cell.right || cell.top >= cell.bottom)
    return cell;
  const auto found = bounds_.find(Key(cell));
  if (found != bounds_.end()) return found->second;
  platform::Rect box{cell.right, cell.bottom, cell.left, cell.top};
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x)
      if ((level.Pixels()[static_cast<size_t>(y) * level.width + static_cast<size_t>(x)] >> 24) != 0)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  if (box.left >= box.right)
    box = {cell.left, cell.top, cell.left, cell.top};  // all clear
  else
    box = {std::max(box.left - 1, cell.left), std::max(box.top - 1, cell.top), std::min(box.right + 1, cell.right),
           std::min(box.bottom + 1, cell.bottom)};
  bounds_.emplace(Key(cell), box);
  return box;
}

SpriteQuad SpriteTrim::Trim(const HexSprite& sprite) {
  const platform::Rect& cell = sprite.source;
  if (cell.right <= cell.left || cell.bottom <= cell.top)
    return {cell, sprite.left, sprite.bottom, sprite.size, sprite.size};
  const platform::Rect box = Bounds(cell);
  SpriteQuad trimmed;
  trimmed.source = box;
  const float scaleX = sprite.size / static_cast<float>(cell.right - cell.left);
  const float scaleY = sprite.size / static_cast<float>(cell.bottom - cell.top);
  const float cutLeft = static_cast<float>(sprite.flipH ? cell.right - box.right : box.left - cell.left) * scaleX;
  const float cutTop = static_cast<float>(sprite.flipV ? cell.bottom - box.bottom : box.top - cell.top) * scaleY;
  trimmed.left = sprite.left + cutLeft;
  trimmed.width = static_cast<float>(box.right - box.left) * scaleX;
  trimmed.height = static_cast<float>(box.bottom - box.top) * scaleY;
  // The scene's y grows upwards: the quad's top is the cell's top row (its bottom one when flipped).
  trimmed.bottom = sprite.bottom + sprite.size - cutTop - trimmed.height;
  return trimmed;
}

/*
 * Makes the minimap's texture for a world, either by painting its cells by owner or by reading an
 * image file named in the map header. Both functions only read the world and hand back a new
 * texture or null, so the caller chooses between them and must handle null from either.
 */
#include "mapview/minimap_picture.h"

#include <string>

#include "gfx/image_loader.h"
#include "mapview/owner_colours.h"
#include "world/mapx_header.h"
#include "world/world.h"

namespace {
constexpr uint32_t kHexPixels = 4;
constexpr uint32_t kUnowned = 0xFF20303Cu;
}  // namespace

DeviceTexturePtr DrawMapOverview(const CWorld& world) {
  const HexMap& map = world.map;
  const uint32_t width = map.Width() * kHexPixels, height = map.Height() * kHexPixels;
  // Null covers an empty map as well as one whose picture would exceed the largest texture side.
  if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) return nullptr;
  TextureLevel level{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (uint32_t row = 0; row < map.Height(); ++row) {
    for (uint32_t column = 0; column < map.Width(); ++column) {
      const uint8_t owner = map.Cell(row * map.Width() + column)->LoadOwner();
      // Owner 0 means unowned. The alpha byte is forced on, so a region colour stored without
      // alpha still shows.
      const uint32_t colour = owner != 0 ? (OwnerColour(world, owner) | 0xFF000000u) : kUnowned;
      // Odd columns sit half a hex lower, as on the map.
      const uint32_t top = row * kHexPixels + ((column & 1) ? kHexPixels / 2 : 0);
      // The last row's blocks in odd columns reach past the picture and are cut: with 10 rows the
      // height is 40, the block of row 9 starts at 38 and keeps two lines. The top two lines of
      // odd columns stay 0, thus clear.
      for (uint32_t y = top; y < top + kHexPixels && y < height; ++y)
        for (uint32_t x = column * kHexPixels; x < (column + 1) * kHexPixels; ++x)
          level.Pixels()[y * width + x] = colour;
    }
  }
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, width, height}, std::move(levels));
}

DeviceTexturePtr LoadImageryOverview(const CWorld& world) {
  // The length is bounded by the field's size, since a name that fills it need not end in a zero.
  const std::string name(world.header.imageryName, strnlen(world.header.imageryName, sizeof world.header.imageryName));
  DeviceTexturePtr picture;
  if (name.empty() || (world.header.mapFlags & map_flags::kWorldImagery) == 0 ||
      CreateTextureFromFile("GRAPHICS\\Imagery\\" + name + ".PNG", kImageSizeFromFile, kImageSizeFromFile, 1, 0,
                            TextureFormat::kA8R8G8B8, TexturePool::kScratch, kImageFilterNone, kImageFilterNone, 0,
                            nullptr, picture) != kResultOk)
    return nullptr;
  return picture;
}

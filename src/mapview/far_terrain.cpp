/*
 * Paints the map's terrain into one cached texture and hands the same texture back until the
 * terrain hash changes. Prepare drives it all: it checks the size, compares the hash, reads the
 * atlas colours if they are not yet read, and rewrites every texel. The colours outlive a repaint
 * and are read again only after Release.
 */
#include "mapview/far_terrain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/decoded_image.h"
#include "gfx/image_file.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "world/world.h"

namespace {

constexpr uint32_t kNoAtlasGrey = 0xFF808080u;
constexpr uint32_t kOpaqueEnough = 128;

// The size goes into the seed, so a 2 by 3 and a 3 by 2 map with the same codes differ. The
// multiplication after each cell makes the order count, so moving terrain about changes the hash
// as well.
uint64_t TerrainHash(const HexMap& map) {
  uint64_t hash = 1469598103934665603ull ^ map.Width() ^ (static_cast<uint64_t>(map.Height()) << 32);
  for (const HexCell& cell : map.Cells()) hash = (hash ^ cell.TerrainIndex()) * 1099511628211ull;
  return hash;
}

}  // namespace

void FarTerrain::Release() {
  delete texture_;
  texture_ = nullptr;
  terrainHash_ = 0;
  coloursRead_ = false;
}

void FarTerrain::ReadTerrainColours(const CWorld& world) {
  colours_.fill(kNoAtlasGrey);
  // Set before the file is read, so a file that fails is not tried again on each repaint; the
  // colours then stay grey until Release.
  coloursRead_ = true;
  std::vector<char> bytes;
  std::string error;
  DecodedImage image;
  if (!ReadImageFileBytes("GRAPHICS\\TBITS.PNG", bytes, error) ||
      !DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error) ||
      image.levels.empty() || IsCompressedFormat(image.info.format))
    return;
  const TextureLevel& level = image.levels[0];
  for (size_t code = 0; code < colours_.size() && code < world.terrainTypes.size(); ++code) {
    const TerrainType& type = world.terrainTypes[code];
    uint64_t sum[3] = {0, 0, 0}, count = 0;
    // The atlas cell is half open and clipped to the image. An empty or wholly clipped cell counts
    // no pixels and keeps the grey.
    for (int32_t y = std::max(type.atlasTop, 0); y < type.atlasBottom && y < static_cast<int32_t>(level.height); ++y)
      for (int32_t x = std::max(type.atlasLeft, 0); x < type.atlasRight && x < static_cast<int32_t>(level.width); ++x) {
        const uint32_t argb = level.Pixels()[static_cast<size_t>(y) * level.width + static_cast<size_t>(x)];
        if ((argb >> 24) < kOpaqueEnough) continue;
        for (int c = 0; c < 3; ++c) sum[c] += (argb >> (16 - 8 * c)) & 0xFF;
        ++count;
      }
    if (count != 0)
      colours_[code] = 0xFF000000u | static_cast<uint32_t>(sum[0] / count) << 16 |
                       static_cast<uint32_t>(sum[1] / count) << 8 | static_cast<uint32_t>(sum[2] / count);
  }
}

Texture* FarTerrain::Prepare(const CWorld& world, TextureList& list, uint32_t maxSide) {
  const HexMap& map = world.map;
  const uint32_t width = TexelWidth(map.Width()), height = TexelHeight(map.Height());
  if (map.CellCount() == 0 || width > maxSide || height > maxSide) return nullptr;
  const uint64_t hash = TerrainHash(map);
  if (texture_ != nullptr && hash == terrainHash_) return texture_;
  if (!coloursRead_) ReadTerrainColours(world);
  if (texture_ == nullptr)
    texture_ = Texture::TextureBlank(list, TextureFormat::kA8R8G8B8, width, height, false, false);
  DeviceTexture* target = texture_ != nullptr ? texture_->DeviceTex() : nullptr;
  // Texels are written by the expected width and height, so a texture of any other size must not
  // get past this test. It is dropped, and the next call creates one to fit.
  if (target == nullptr || target->LevelCount() == 0 || target->Level(0).width != width ||
      target->Level(0).height != height) {
    delete texture_;
    texture_ = nullptr;
    return nullptr;
  }
  TextureLevel& level = target->MutableLevel(0);
  uint32_t* texels = level.Pixels();
  // The blocks do not cover everything: even columns leave the last texel row clear and odd
  // columns the first, which is why the height is 2 * rows + 1.
  std::fill(texels, texels + static_cast<size_t>(width) * height, 0u);
  for (uint32_t row = 0; row < map.Height(); ++row)
    for (uint32_t column = 0; column < map.Width(); ++column) {
      const uint32_t colour = colours_[map.Cell(row * map.Width() + column)->TerrainIndex()];
      // Row 1, column 3 gives top 3, so the block fills texel rows 3 and 4 at texel columns 6 and
      // 7.
      const uint32_t top = 2 * row + (column & 1);
      for (uint32_t dy = 0; dy < 2; ++dy) {
        uint32_t* at = texels + static_cast<size_t>(top + dy) * width + 2 * column;
        at[0] = at[1] = colour;
      }
    }
  target->MarkChanged();
  terrainHash_ = hash;
  return texture_;
}

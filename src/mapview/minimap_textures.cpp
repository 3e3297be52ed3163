/*
 * Keeps one overview image in memory and turns it into textures: a single one for the whole
 * picture and a grid of overlapping tiles. SetImage must come before Build, because Build cuts
 * from the stored image and SetImage leaves the tiles as they are. The textures are raw pointers
 * deleted here, and each pointer is set to null after its delete, since other code reads the
 * slots.
 */
#include "mapview/minimap_textures.h"

#include <algorithm>

#include "gfx/texture.h"
#include "gfx/texture_list.h"

namespace {

// Copies a rectangle of the image into level 0 of a texture at (0, 0), row by row.
bool CopyInto(const DeviceTexture& image, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
              Texture& texture) {
  // Pixels are copied as whole texels, so a compressed target is refused. The size is cut to the
  // target but not to the image: the caller must keep the rectangle inside the image.
  DeviceTexture* target = texture.DeviceTex();
  if (target == nullptr || target->LevelCount() == 0 || IsCompressedFormat(target->Desc().format)) return false;
  const TextureLevel& from = image.Level(0);
  TextureLevel& to = target->MutableLevel(0);
  const uint32_t rows = std::min(height, to.height), columns = std::min(width, to.width);
  for (uint32_t row = 0; row < rows; ++row)
    std::copy_n(from.Pixels() + static_cast<size_t>(top + row) * from.width + left, columns,
                to.Pixels() + static_cast<size_t>(row) * to.width);
  target->MarkChanged();
  return true;
}

// Tiles of kTileSide starting every kTileStep pixels that cover `size` pixels: one more than the
// whole steps when pixels are left over.
int TileCount(uint32_t size, int cap) {
  // The first 4 pixels count as overlap, so n tiles cover n * 252 + 4 pixels: 256 gives 1 tile,
  // 257 gives 2 and 508 still 2. A size of 4 or less gives none.
  if (size <= 4) return 0;
  uint32_t count = (size - 4) / MinimapTextures::kTileStep;
  if (size > count * MinimapTextures::kTileStep + 4) ++count;
  return static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(cap)));
}

}  // namespace

void MinimapTextures::SetImage(DeviceTexturePtr image, TextureList& list) {
  delete picture_;
  picture_ = nullptr;
  image_ = std::move(image);
  // An unusable image is dropped entirely, which makes ImageWidth and ImageHeight 0 and the next
  // Build release all tiles.
  if (!image_ || image_->LevelCount() == 0 || IsCompressedFormat(image_->Desc().format)) {
    image_.reset();
    return;
  }
  const uint32_t width = ImageWidth(), height = ImageHeight();
  picture_ = Texture::TextureBlank(list, TextureFormat::kA8R8G8B8, width, height, false, false);
  // A texture that could not be filled is not kept, so the slot holds either a filled picture or
  // null.
  if (picture_ != nullptr && !CopyInto(*image_, 0, 0, width, height, *picture_)) {
    delete picture_;
    picture_ = nullptr;
  }
}

int32_t MinimapTextures::Build(TextureList& list) {
  const uint32_t width = ImageWidth(), height = ImageHeight();
  const int across = TileCount(width, kColumns), down = TileCount(height, kRows);
  drawColumns = kDrawColumns;
  drawRows = kDrawRows;
  // Tiles of an earlier, larger image would still show its pictures.
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (column >= across || row >= down) ReleaseTile(row * kColumns + column);
  tilesAcross_ = across;
  tilesDown_ = down;
  // Without an image the width is 0 and so is this count, so the image pointer is not dereferenced
  // below.
  if (across == 0) return kResultOk;
  for (int column = 0; column < across; ++column) {
    for (int row = 0; row < down; ++row) {
      Texture*& slot = tiles_[row * kColumns + column];
      if (slot == nullptr)
        slot = Texture::TextureBlank(list, TextureFormat::kA8R8G8B8, kTileSide, kTileSide, false, false);
      // Prefers the list's own error code when it is negative. The tiles made so far stay in their
      // slots, and a later Build refills them.
      if (slot == nullptr || slot->DeviceTex() == nullptr) return list.LastError() < 0 ? list.LastError() : kResultFail;
      const uint32_t left = kTileStep * static_cast<uint32_t>(column), top = kTileStep * static_cast<uint32_t>(row);
      if (left >= width || top >= height) continue;
      // Edge tiles take only what is left: an image 600 wide has 3 columns, the third starting at
      // 504 and copying 96 pixels.
      if (!CopyInto(*image_, left, top, std::min(kTileSide, width - left), std::min(kTileSide, height - top), *slot))
        return kResultFail;
    }
  }
  return kResultOk;
}

void MinimapTextures::ReleaseTile(int index) {
  delete tiles_[index];
  tiles_[index] = nullptr;
}

void MinimapTextures::Release() {
  // Goes over the whole table and not just the counts, since a Build that failed part way may have
  // left any of the slots filled.
  for (int index = 0; index < kColumns * kRows; ++index) ReleaseTile(index);
  tilesAcross_ = tilesDown_ = 0;
  delete picture_;
  picture_ = nullptr;
  image_.reset();
}

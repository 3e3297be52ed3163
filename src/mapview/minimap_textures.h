#pragma once
// The minimap's picture and its tiles. The picture is the map imagery's overview image, kept in
// memory (for the tiles) and as one texture (for the minimap's picture holder). The tiles are 256 by
// 256 textures cut every 252 pixels (neighbours overlap by 4), at most 32 across and 16 down, in a
// table the coarse imagery stage of the frame draws from. Window thread only.
#include <array>
#include <cstdint>

#include "gfx/device_texture.h"

class Texture;
class TextureList;

class MinimapTextures {
 public:
  static constexpr int kColumns = 32;
  static constexpr int kRows = 16;
  static constexpr uint32_t kTileSide = 256;
  static constexpr uint32_t kTileStep = 252;
  // The drawing counts of the coarse imagery stage.
  static constexpr int kDrawColumns = 73;
  static constexpr int kDrawRows = 37;

  MinimapTextures() = default;
  MinimapTextures(const MinimapTextures&) = delete;
  MinimapTextures& operator=(const MinimapTextures&) = delete;
  // The textures live on their texture list, which frees whatever Release did not at its end.
  ~MinimapTextures() = default;

  // Takes an overview image (ARGB surface in memory; none clears it) and makes the picture's
  // texture from it on `list`.
  void SetImage(DeviceTexturePtr image, TextureList& list);
  uint32_t ImageWidth() const { return image_ ? image_->Desc().width : 0; }
  uint32_t ImageHeight() const { return image_ ? image_->Desc().height : 0; }
  // The texture the picture holder draws (null without an image); its address stays the same.
  Texture* const* PictureSlot() const { return &picture_; }

  // Cuts the image into tiles (each slot's texture made once on `list` and refilled); slots beyond
  // the new counts are released, so a smaller map never shows a larger one's pictures. 0, the
  // failure of a texture that could not be made, or of a copy.
  int32_t Build(TextureList& list);
  Texture* Tile(int column, int row) const {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows ? tiles_[row * kColumns + column] : nullptr;
  }
  int TilesAcross() const { return tilesAcross_; }
  int TilesDown() const { return tilesDown_; }
  int drawColumns = 0, drawRows = 0;

  // Deletes every texture (the tiles and the picture) and forgets the image.
  void Release();

 private:
  void ReleaseTile(int index);

  DeviceTexturePtr image_;
  Texture* picture_ = nullptr;
  std::array<Texture*, kColumns * kRows> tiles_{};
  int tilesAcross_ = 0, tilesDown_ = 0;
};

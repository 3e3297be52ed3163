#pragma once
// The world imagery: a grid of 80 by 40 JPEG tiles of 1024 by 1024 pixels, loaded on demand by the
// background loader and evicted when they have been out of view for more than a second.
//
// Each tile has a state word: 0x1 wanted, 0x2 loaded, 0x4 failed, 0x8 in view this frame, and in
// bits 4 to 31 the low 28 bits of the frame tick when it was last in view. The window thread sets
// 0x1, 0x8 and the stamp; the loader sets 0x2 or 0x4 and clears 0x1 in the same words, so every
// change is one atomic read-modify-write of the whole word and neither thread loses the other's.
//
// A tile's device texture is published through an atomic pointer after everything else the loader
// writes for it: the window thread draws and evicts only tiles whose pointer it sees, so it never
// meets a half-stored tile. Only the window thread releases a tile's texture, and the loader only
// fills tiles without one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/device_texture.h"

class ImageryTiles {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 40;
  static constexpr int kCount = kColumns * kRows;
  static constexpr uint32_t kTileSide = 1024;

  static constexpr uint32_t kWanted = 0x1;
  static constexpr uint32_t kLoaded = 0x2;
  static constexpr uint32_t kFailed = 0x4;
  static constexpr uint32_t kInView = 0x8;
  static constexpr uint32_t kFlagBits = 0xF;
  static constexpr int kStampShift = 4;
  // A tile out of view for longer than this may be evicted.
  static constexpr uint32_t kEvictAfterMs = 1000;

  ImageryTiles();
  ImageryTiles(const ImageryTiles&) = delete;
  ImageryTiles& operator=(const ImageryTiles&) = delete;

  // The file of tile (column, row): "GRAPHICS\\Imagery\\W%03d%03d.JPG", column first.
  static std::string TilePath(int column, int row);
  static int Index(int column, int row) { return row * kColumns + column; }

  // The map view's frame, on the window thread. BeginFrame clears the in-view bit of every tile.
  // MarkInView marks a tile in view with the frame tick as its stamp; a tile without texture that is
  // neither wanted nor failed becomes wanted for the loader. It returns the tile's texture to draw,
  // or null. EndFrame evicts the oldest tile out of view when more than `loadedLimit` are loaded.
  void BeginFrame();
  DeviceTexture* MarkInView(int column, int row, uint32_t frameTick);
  void EndFrame(uint32_t frameTick, uint32_t loadedLimit);

  // The loader's pass: takes the pending count to 0, then loads every wanted tile that has no
  // texture and has not failed, row by row, as a kTileSide square in `format`. A tile that cannot be
  // read is marked failed and never tried again. Every wanted tile loses its wanted bit.
  void LoadPendingImageryTiles(TextureFormat format);

  // Among the tiles with a texture that are not in view, releases the one out of view the longest
  // when that is more than kEvictAfterMs at `frameTick`; ages are taken on the 28-bit stamp, so they
  // stay right across its wrap. The first tile found wins a tie. At most one tile per call.
  void EvictOldestImageryTile(uint32_t frameTick);

  // Releases every tile and clears every state and count. The loader must be stopped.
  void ReleaseAll();

  uint32_t State(int column, int row) const { return tiles_[Index(column, row)].state.load(); }
  DeviceTexture* TileTexture(int column, int row) const {
    return tiles_[Index(column, row)].texture.load(std::memory_order_acquire);
  }
  uint32_t PendingCount() const { return pendingCount_.load(); }
  uint32_t LoadedCount() const { return loadedCount_.load(); }

 private:
  struct Tile {
    std::atomic<DeviceTexture*> texture{nullptr};
    DeviceTexturePtr owner;  // keeps `texture` alive; written before it is published
    std::atomic<uint32_t> state{0};
  };

  // How long a tile has been out of view at the frame tick, on the 28-bit stamp.
  static uint32_t Age(uint32_t state, uint32_t frameTick);
  void Load(Tile& tile, int column, int row, TextureFormat format);

  std::unique_ptr<Tile[]> tiles_;
  std::atomic<uint32_t> pendingCount_{0};
  std::atomic<uint32_t> loadedCount_{0};
};

/*
 * Keeps a fixed grid of texture tiles that the window thread and the loader share through atomics
 * instead of a lock. In each frame the window thread calls BeginFrame, MarkInView for the tiles it
 * shows, then EndFrame. A tile marked without a texture becomes a request, which
 * LoadPendingImageryTiles serves, and a later MarkInView returns the texture. EndFrame gives back
 * at most one tile, so an excess over the limit shrinks frame by frame.
 */
#include "gui/imagery_tiles.h"

#include <cstdio>

#include "gfx/image_loader.h"

namespace {

constexpr uint32_t kStampMask = 0x0FFFFFFFu;

}  // namespace

ImageryTiles::ImageryTiles() : tiles_(new Tile[kCount]) {}

std::string ImageryTiles::TilePath(int column, int row) {
  char path[40];
  std::snprintf(path, sizeof path, "GRAPHICS\\Imagery\\W%03d%03d.JPG", column, row);
  return path;
}

void ImageryTiles::BeginFrame() {
  // The stamp stays, so a tile that is not marked again keeps the tick from which Age measures.
  for (int i = 0; i < kCount; ++i) tiles_[i].state.fetch_and(~kInView);
}

DeviceTexture* ImageryTiles::MarkInView(int column, int row, uint32_t frameTick) {
  Tile& tile = tiles_[Index(column, row)];
  DeviceTexture* texture = tile.texture.load(std::memory_order_acquire);
  uint32_t old = tile.state.load();
  bool wanted;
  uint32_t next;
  // A failed exchange reloads `old`, so the request is decided again from the loader's newest
  // bits.
  do {
    wanted = texture == nullptr && (old & (kWanted | kFailed)) == 0;
    next = (frameTick << kStampShift) | (old & kFlagBits) | kInView | (wanted ? kWanted : 0);
  } while (!tile.state.compare_exchange_weak(old, next));
  // The wanted bit is in place before the count rises, so the loader, which clears the count
  // before it walks, sees the tile in this pass or the next.
  if (wanted) pendingCount_.fetch_add(1);
  return texture;
}

void ImageryTiles::EndFrame(uint32_t frameTick, uint32_t loadedLimit) {
  if (loadedCount_.load() > loadedLimit) EvictOldestImageryTile(frameTick);
}

void ImageryTiles::LoadPendingImageryTiles(TextureFormat format) {
  pendingCount_.exchange(0);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      Tile& tile = tiles_[Index(column, row)];
      const uint32_t state = tile.state.load();
      if ((state & kWanted) == 0) continue;
      // The texture is checked again because MarkInView may have read a null pointer just before
      // it was published and asked for the tile once more.
      if ((state & kFailed) == 0 && tile.texture.load(std::memory_order_acquire) == nullptr)
        Load(tile, column, row, format);
      // Cleared only after the load, so MarkInView cannot request the tile again while it is being
      // read.
      tile.state.fetch_and(~kWanted);
    }
  }
}

void ImageryTiles::Load(Tile& tile, int column, int row, TextureFormat format) {
  DeviceTexturePtr loaded;
  const ResultCode result =
      CreateTextureFromFile(TilePath(column, row), kTileSide, kTileSide, 1, 0, format, TexturePool::kManaged,
                            kImageFilterNone, kImageFilterDefault, 0, nullptr, loaded);
  if (result != kResultOk) {
    tile.state.fetch_or(kFailed);
    return;
  }
  // Count and flag first, pointer last: a tile the window thread can see is complete, and its
  // eviction finds the count already raised.
  DeviceTexture* raw = loaded.get();
  tile.owner = std::move(loaded);
  loadedCount_.fetch_add(1);
  tile.state.fetch_or(kLoaded);
  tile.texture.store(raw, std::memory_order_release);
}

uint32_t ImageryTiles::Age(uint32_t state, uint32_t frameTick) {
  // With stamp 0x0FFFFFF0 and tick 0x10000010 the masked difference is 0x20, an age of 32 ms
  // across the wrap.
  return ((frameTick & kStampMask) - (state >> kStampShift)) & kStampMask;
}

void ImageryTiles::EvictOldestImageryTile(uint32_t frameTick) {
  Tile* oldest = nullptr;
  // Starting at the limit makes one comparison serve as both threshold and maximum; an age of
  // exactly 1000 is not evicted.
  uint32_t oldestAge = kEvictAfterMs;
  for (int i = 0; i < kCount; ++i) {
    Tile& tile = tiles_[i];
    if (tile.texture.load(std::memory_order_acquire) == nullptr) continue;
    const uint32_t state = tile.state.load();
    if ((state & kInView) != 0) continue;
    const uint32_t age = Age(state, frameTick);
    if (age > oldestAge) {
      oldest = &tile;
      oldestAge = age;
    }
  }
  if (oldest == nullptr) return;
  oldest->state.fetch_and(~kLoaded);
  oldest->texture.store(nullptr, std::memory_order_release);
  oldest->owner.reset();
  loadedCount_.fetch_sub(1);
}

void ImageryTiles::ReleaseAll() {
  for (int i = 0; i < kCount; ++i) {
    tiles_[i].texture.store(nullptr, std::memory_order_release);
    tiles_[i].owner.reset();
    // This clears the failed bit too, so unreadable tiles may be requested again afterwards.
    tiles_[i].state.store(0);
  }
  pendingCount_.store(0);
  loadedCount_.store(0);
}

/*
 * Builds and drops the map's per-cell arrays, which share one index and one length, so a check
 * against the cell count covers them all.
 */
#include "world/hex_map.h"

#include "world/mapx_header.h"

void HexMap::Allocate(uint32_t width, uint32_t height, uint32_t mapFlags) {
  Free();
  const uint64_t count = static_cast<uint64_t>(width) * height;
  // A refused size leaves the map empty, not as it was, since Free has already run.
  if (width == 0 || height == 0 || width > kMaxMapSide || height > kMaxMapSide) return;
  width_ = width;
  height_ = height;
  wraps_ = (mapFlags & map_flags::kWrapColumns) != 0;
  cells_.assign(count, HexCell{});
  values_.assign(count, 0);
  chainHeads_ = std::make_unique<std::atomic<CUnitList*>[]>(count);
  chainOwners_ = std::make_unique<std::atomic<uint32_t>[]>(count);
  for (uint64_t i = 0; i < count; ++i) {
    chainHeads_[i].store(nullptr, std::memory_order_relaxed);
    chainOwners_[i].store(0, std::memory_order_relaxed);
  }
}

void HexMap::Free() {
  // The count of owner changes is not reset, so it never falls back to a value a reader has seen.
  width_ = height_ = 0;
  wraps_ = false;
  cells_ = {};
  values_ = {};
  chainHeads_.reset();
  chainOwners_.reset();
}

std::optional<uint32_t> HexMap::IndexOfCell(const HexCell* cell) const {
  if (cells_.empty() || cell < cells_.data() || cell >= cells_.data() + cells_.size()) return std::nullopt;
  return static_cast<uint32_t>(cell - cells_.data());
}

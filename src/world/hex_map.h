#pragma once
// The world's hex map: the cells row by row (index = row x width + column), one value entry per cell,
// and one unit-chain head per cell. Every access by index or position is checked: an index outside
// the map or a position off the map yields no cell.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "world/hex_cell.h"
#include "world/hex_position.h"

class CUnitList;

// Columns and rows must fit the signed 16-bit halves of a position word.
inline constexpr uint32_t kMaxMapSide = 32767;

class HexMap {
 public:
  HexMap() = default;
  // A map built and returned by value keeps its cells and its count of owner changes.
  HexMap(HexMap&& other) noexcept
      : width_(other.width_),
        height_(other.height_),
        wraps_(other.wraps_),
        cells_(std::move(other.cells_)),
        values_(std::move(other.values_)),
        chainHeads_(std::move(other.chainHeads_)),
        chainOwners_(std::move(other.chainOwners_)),
        ownerChanges_(other.OwnerChanges()) {}

  // Replaces the map with a cleared one; wraps when the map flags have kWrapColumns.
  void Allocate(uint32_t width, uint32_t height, uint32_t mapFlags);
  void Free();

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  bool Wraps() const { return wraps_; }
  uint32_t CellCount() const { return static_cast<uint32_t>(cells_.size()); }

  HexCell* Cell(uint32_t index) { return index < cells_.size() ? &cells_[index] : nullptr; }
  const HexCell* Cell(uint32_t index) const { return index < cells_.size() ? &cells_[index] : nullptr; }
  uint32_t* ValueEntry(uint32_t index) { return index < values_.size() ? &values_[index] : nullptr; }
  // All cells and all value entries, in cell order (what a map file stores).
  std::span<HexCell> Cells() { return cells_; }
  std::span<const HexCell> Cells() const { return cells_; }
  std::span<uint32_t> ValueEntries() { return values_; }
  std::span<const uint32_t> ValueEntries() const { return values_; }
  std::atomic<CUnitList*>* ChainHead(uint32_t index) { return index < cells_.size() ? &chainHeads_[index] : nullptr; }
  const std::atomic<CUnitList*>* ChainHead(uint32_t index) const {
    return index < cells_.size() ? &chainHeads_[index] : nullptr;
  }
  // The owners of the units other than structures linked on a cell's chain, each as bit (owner mod
  // 32): exactly those that stand there, so that a search for a region's enemies passes over a
  // crowded hex of its own and its friends' units without walking the chain, and a hex its enemies
  // have left is passed over again. Kept under the hex-chain lock (a unit that links adds its bit, a
  // unit that leaves or changes hands has the summary taken again from the chain); read by any thread.
  void NoteChainOwner(uint32_t index, int owner) {
    if (index < cells_.size()) chainOwners_[index].fetch_or(ChainOwnerBit(owner), std::memory_order_relaxed);
  }
  void StoreChainOwners(uint32_t index, uint32_t owners) {
    if (index < cells_.size()) chainOwners_[index].store(owners, std::memory_order_relaxed);
  }
  void ClearChainOwners(uint32_t index) { StoreChainOwners(index, 0); }
  uint32_t ChainOwners(uint32_t index) const {
    return index < cells_.size() ? chainOwners_[index].load(std::memory_order_relaxed) : 0;
  }
  static uint32_t ChainOwnerBit(int owner) { return 1u << (static_cast<unsigned>(owner) & 31u); }
  // The index of a cell, or nothing for an address that is not one of this map's cells.
  std::optional<uint32_t> IndexOfCell(const HexCell* cell) const;

  // Gives a cell a new owner during a game or in the editor, and counts the change when the owner
  // is another: pictures drawn from the owners (the minimap's) are drawn again when the count moves.
  // Any thread; the count is read with an acquire load, after the owner byte it follows.
  void StoreOwner(uint32_t index, uint8_t owner) {
    if (index >= cells_.size()) return;
    HexCell& cell = cells_[index];
    const uint8_t before = cell.LoadOwner();
    cell.StoreOwner(owner);
    if (before != owner) ownerChanges_.fetch_add(1, std::memory_order_release);
  }
  uint32_t OwnerChanges() const { return ownerChanges_.load(std::memory_order_acquire); }

  // The cell of a position: the column taken modulo the width (never negative), the row as is.
  // Nothing for position 0 and for a row off the map.
  // Inline: every unit turn asks it many times.
  std::optional<uint32_t> CellIndexOf(uint32_t position) const {
    if (position == kNoPosition || width_ == 0) return std::nullopt;
    const int width = static_cast<int>(width_);
    int column = HexColumn(position);
    if (column < 0 || column >= width) {  // the division only for columns beyond the map (wrapping)
      column %= width;
      if (column < 0) column += width;
    }
    const int row = HexRow(position);
    if (row < 0 || row >= static_cast<int>(height_)) return std::nullopt;
    return static_cast<uint32_t>(row) * width_ + static_cast<uint32_t>(column);
  }
  HexCell* CellAt(uint32_t position) {
    const std::optional<uint32_t> index = CellIndexOf(position);
    return index ? &cells_[*index] : nullptr;
  }
  const HexCell* CellAt(uint32_t position) const {
    const std::optional<uint32_t> index = CellIndexOf(position);
    return index ? &cells_[*index] : nullptr;
  }

  // The neighbour of a position in a direction, or 0 when it lies off the map (columns wrap only on
  // a wrapping map), when the position is 0 or the direction is not 0..5.
  // Inline: the engagement's look around and the steps of a walk ask it many times a turn.
  uint32_t Neighbour(uint32_t position, int direction) const {
    if (position == kNoPosition || direction < 0 || direction >= kDirectionCount) return kNoPosition;
    const int column = HexColumn(position);
    const int row = HexRow(position);
    int nextColumn = column + kDirectionColumnStep[direction];
    const int nextRow = row + kDirectionRowStep[column & 1][direction];
    const int width = static_cast<int>(width_);
    if (nextRow < 0 || nextRow >= static_cast<int>(height_)) return kNoPosition;
    if (!wraps_) {
      if (nextColumn < 0 || nextColumn >= width) return kNoPosition;
    } else if (nextColumn < 0 || nextColumn >= width) {
      // One step crosses the seam: the division only then, for columns beyond the map it may start on.
      nextColumn = (nextColumn % width + width) % width;
    }
    return PackHexPosition(nextColumn, nextRow);
  }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  bool wraps_ = false;
  std::vector<HexCell> cells_;
  std::vector<uint32_t> values_;
  std::unique_ptr<std::atomic<CUnitList*>[]> chainHeads_;
  std::unique_ptr<std::atomic<uint32_t>[]> chainOwners_;
  std::atomic<uint32_t> ownerChanges_{0};
};

/*
 * Keeps every region's hotspots behind one lock and finds them by position, the first match in
 * order of adding. The cell lookup turns a cell into a position and hands it to Find.
 */
#include "world/hotspots.h"

#include "world/cell_position.h"
#include "world/world.h"

namespace {

bool IsRegion(int region) { return region >= 0 && region < HotspotBoard::kRegions; }

}  // namespace

CHotspot* HotspotBoard::Add(int region, std::unique_ptr<CHotspot> hotspot) {
  if (!IsRegion(region) || hotspot == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The vector holds owning pointers, so when it grows the hotspots stay put and pointers returned
  // earlier remain valid.
  return lists_[static_cast<size_t>(region)].emplace_back(std::move(hotspot)).get();
}

CHotspot* HotspotBoard::Find(int region, uint32_t position) {
  if (!IsRegion(region) || position == kNoPosition) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (const auto& hotspot : lists_[static_cast<size_t>(region)])
    if (hotspot->rec.position == position) return hotspot.get();
  return nullptr;
}

void HotspotBoard::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (auto& list : lists_) list.clear();
}

CHotspot* FindPlayerHexRecord(CWorld& world, uint32_t cell, int region) {
  return world.hotspots.Find(region, CellPosition(world.map, cell));
}

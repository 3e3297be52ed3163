// The operations planner's hotspots: one over each zone (theatre area) that the region ranks high,
// retired when the rank falls, and announced as requests for units, again every 20,000 ticks as a
// single group while few units guard the hex.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "sim/ai_operations_pass.h"
#include "world/cell_position.h"
#include "world/hotspots.h"
#include "world/theatre_area_position.h"
#include "world/world.h"

namespace {

// Bits of HotspotRecord::hotspotFlags.
constexpr uint8_t kAnnounced = 0x1;
constexpr uint8_t kSingleGroup = 0x2;
constexpr uint8_t kMadeByPlanner = 0x4;

constexpr int kLowestHotspotRank = 3;
constexpr int kGroupKind = 4;
constexpr int kSingleGroupUnits = 7;
constexpr int kUnitsPerLevel = 7;
constexpr int kUnitsPerGroup = 4;
constexpr int kPriorityPerStep = 3000;
constexpr int kBasePriority = 5000;
constexpr int64_t kRefreshTicks = 20000;
constexpr int kWellGuarded = 4;

// The hotspot's settings from its zone's ranks.
void SetFromRanks(HotspotRecord& rec, const HexRanks& ranks) {
  const int s = ranks.LowSum();
  rec.level = static_cast<uint8_t>(s - 2);
  rec.groupSize = rec.priorityStep = static_cast<uint8_t>((s - 2) / 2);
  const int k = ranks.areaHigh == 2 ? ranks.continentHigh : ranks.areaHigh;
  rec.byte22 = static_cast<uint8_t>(std::max(k - 1, 0));
  rec.requestKind = static_cast<uint8_t>(HotspotRequestKind(ranks.HighSum()));
}

// The guards of a hotspot's hex: own and allied ground units.
int GuardsAt(CWorld& world, int slot, uint32_t position) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
  return cell ? CountGuards(world, slot, *cell, kOwnAndAlliedGuards) : 0;
}

}  // namespace

void PlanZoneHotspots(OperationsPass& pass) {
  CWorld& world = pass.world;
  // The board's lock for the whole loop: the interface adds the local player's hotspots meanwhile.
  std::lock_guard<std::recursive_mutex> hold(world.hotspots.Lock());
  for (int continent = 0; continent < kTheatreCount; ++continent) {
    for (int area = 0; area < kAreasPerTheatre; ++area) {
      const size_t index = static_cast<size_t>(continent * kAreasPerTheatre + area);
      if (index >= world.theatreAreas.size()) return;
      const uint32_t reference = AreaReferencePosition(world.theatreAreas[index]);
      const std::optional<uint32_t> cell = reference != 0 ? world.map.CellIndexOf(reference) : std::nullopt;
      if (!cell) continue;
      const HexRanks ranks = RanksOfZone(world, continent, area, pass.slot);
      CHotspot* hotspot = FindPlayerHexRecord(world, *cell, pass.slot);
      if (ranks.LowSum() < kLowestHotspotRank) {
        if (hotspot != nullptr && hotspot->rec.owner != 0 && (hotspot->rec.hotspotFlags & kMadeByPlanner) != 0) {
          hotspot->rec.owner = 0;
          hotspot->rec.position = 0;
        }
        continue;
      }
      if (hotspot == nullptr) {
        auto made = std::make_unique<CHotspot>();
        made->rec.position = CellPosition(world.map, *cell);
        made->rec.refreshTick = pass.now;
        made->rec.owner = static_cast<uint8_t>(pass.slot);
        made->rec.hotspotFlags = kMadeByPlanner;
        hotspot = world.hotspots.Add(pass.slot, std::move(made));
      }
      // The player's own hotspots keep the settings the player gave them.
      if (hotspot != nullptr && (hotspot->rec.hotspotFlags & kMadeByPlanner) != 0) SetFromRanks(hotspot->rec, ranks);
    }
  }
}

void AnnounceHotspots(OperationsPass& pass) {
  pass.world.hotspots.ForEach(pass.slot, [&](CHotspot& hotspot) {
    HotspotRecord& rec = hotspot.rec;
    if (rec.owner == 0 || rec.position == 0) return;
    if ((rec.hotspotFlags & kAnnounced) == 0) {
      const int priority =
          std::min(rec.priorityStep * kPriorityPerStep + kBasePriority, static_cast<int>(kAiRequestPriorityLimit));
      const int needed = (rec.hotspotFlags & kSingleGroup) != 0 ? kSingleGroupUnits : (rec.level + 1) * kUnitsPerLevel;
      const uint8_t flags = (rec.hotspotFlags & kMadeByPlanner) != 0 ? ai_request_flags::kNotFromTargetArea : 0;
      pass.Raise(rec.requestKind, priority, rec.position, needed, 0, flags);
      if (rec.groupSize > 0) pass.Raise(kGroupKind, priority, rec.position, rec.groupSize * kUnitsPerGroup);
      rec.hotspotFlags |= kAnnounced;
      rec.refreshTick = pass.now;
      return;
    }
    if (static_cast<int64_t>(rec.refreshTick) + kRefreshTicks >= static_cast<int64_t>(pass.now)) return;
    rec.refreshTick = pass.now;
    if (GuardsAt(pass.world, pass.slot, rec.position) <= kWellGuarded)
      rec.hotspotFlags = static_cast<uint8_t>((rec.hotspotFlags & ~kAnnounced) | kSingleGroup);
  });
}

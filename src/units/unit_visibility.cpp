#include "units/unit_visibility.h"

#include <algorithm>
#include <optional>

#include "platform/float_mode.h"
#include "units/unit_sight.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/own_ground_sight.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/spotting_row.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kOnMission = 0x8000;  // order word 11
constexpr uint32_t kTurned = 0x100;      // unit flag: turned or moved in its last turn
constexpr uint32_t kReducedSpeed = 0x80000;
constexpr uint32_t kAirBaseType = 0x100;  // type flag: serves aircraft
constexpr int kAtRestOnBase = 256;        // no detection level reaches it
constexpr int kAtRestInTheOpen = 30;
constexpr int kSlowCap = 240;
constexpr int kCategoryShip = 3;
constexpr uint16_t kGoalType = 6001;
constexpr int kScanRadius = 8;  // hexes around a unit whose sensors may see it arrive
constexpr float kIntelligenceFloor = 0.1f;
constexpr float kIntelligenceScale = 20.0f;
constexpr int kDetectionCap = 254;

int RoundHalfUp(float value) { return platform::TruncateToInt32(static_cast<double>(value) + 0.5); }

bool FogOfWar(const CWorld& world) { return (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0; }

bool InReserve(const CUnitList& unit) {
  return (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) != 0;
}

const CRegion* RegionOf(const CWorld& world, int slot) {
  return slot >= 0 && slot < kPlayerSlotCount ? world.playerSlots[slot] : nullptr;
}

// The regions whose sightings `region` shares (none for a region that is not kept).
const RegionSet* SharedWith(const CWorld& world, int region) {
  const CRegion* record = RegionOf(world, region);
  return record != nullptr ? &record->confirmed.sharingSet30 : nullptr;
}

// A live base for aircraft at rest on the hex: a placed structure that serves aircraft, with slots,
// not in the reserve.
bool AirBaseOnHex(CWorld& world, uint32_t cell) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& other) {
    found = other.IsLive() && other.IsStructure() && other.type != nullptr &&
            (other.type->typeFlags & kAirBaseType) != 0 && other.type->byte13 != 0 && !InReserve(other);
    return !found;
  });
  return found;
}

// The viewer spots the unit already, or shares the sightings of its owner or of a region spotting it.
bool AlreadySeenBy(const CWorld& world, int viewer, const CUnitList& unit) {
  if (unit.rec.spotted.Has(viewer)) return true;
  const RegionSet* shared = SharedWith(world, viewer);
  return shared != nullptr && (shared->Has(unit.rec.owner) || shared->Overlaps(unit.rec.spotted));
}

// Can be spotted by sensors: on the map, alive and typed, not in the reserve, not a placed structure.
bool Spottable(const CUnitList& unit) {
  return unit.IsLive() && unit.type != nullptr && !InReserve(unit) && !unit.IsStructure();
}

void CopyToScheduleEntry(CUnitList& unit) {
  if (unit.scheduleEntry == nullptr) return;
  for (size_t word = 0; word < std::size(unit.rec.spotted.words); ++word)
    StoreUnitField(unit.scheduleEntry->spotted.words[word], unit.rec.spotted.words[word]);
}

bool Mark(CUnitList& unit, int region, bool seen) {
  if (unit.rec.spotted.Has(region) == seen) return false;
  RegionSet next = unit.rec.spotted;
  next.Assign(region, seen);
  for (size_t word = 0; word < std::size(next.words); ++word)
    StoreUnitField(unit.rec.spotted.words[word], next.words[word]);
  return true;
}

// Calls `visit(other, distance)` for every unit within `radius` columns and rows of `centre` (columns
// wrap on a wrapping map), in row, column and chain order so every machine visits them alike.
template <typename Visit>
void ForUnitsAround(CWorld& world, uint32_t centre, int radius, Visit&& visit) {
  const HexMap& map = world.map;
  const int width = static_cast<int>(map.Width());
  const int height = static_cast<int>(map.Height());
  for (int y = HexRow(centre) - radius; y <= HexRow(centre) + radius; ++y) {
    if (y < 0 || y >= height) continue;
    for (int dx = -radius; dx <= radius; ++dx) {
      int x = HexColumn(centre) + dx;
      if (map.Wraps()) x = (x % width + width) % width;
      if (x < 0 || x >= width) continue;
      const uint32_t hex = PackHexPosition(x, y);
      if (hex == kNoPosition) continue;
      const int distance = static_cast<int>(HexStepDistance(map, centre, hex));
      world.ForEachUnitOnHex(static_cast<uint32_t>(y) * width + x, [&](CUnitList& other) {
        visit(other, distance);
        return true;
      });
    }
  }
}

// The best value of the unit's sensors at `distance` (0 for a unit without sensors).
int SensorValue(const CWorld& world, const CUnitList& unit, int distance) {
  int best = 0;
  for (const uint16_t sensor : unit.type->prerequisiteTypes) {
    if (sensor == 0 || sensor >= world.spotting.size()) break;
    best = std::max(best, SensorValueAt(ReachOfSensor(world, unit, world.spotting[sensor]), distance));
  }
  return best;
}

int SensorRadius(const CWorld& world, const CUnitList& unit) {
  int radius = 0;
  for (const uint16_t sensor : unit.type->prerequisiteTypes) {
    if (sensor == 0 || sensor >= world.spotting.size()) break;
    radius = std::max(radius, ReachOfSensor(world, unit, world.spotting[sensor]).radius);
  }
  return radius;
}

// Step one: each region sees the unit or not by whether its intelligence reaches the unit's threshold
// where it stands, its own ground helping it; inactive regions lose sight and the owner always sees
// its own. The set is worked out afresh, so a unit that slips away is lost from sight.
bool SeenByRegions(CWorld& world, CUnitList& unit, int threshold) {
  const HexCell* cell = world.map.CellAt(unit.Position());
  const int hexOwner = cell != nullptr ? cell->LoadOwner() : 0;
  bool changed = false;
  for (int region = 0; region <= world.HighestSlot(); ++region) {
    const CRegion* record = RegionOf(world, region);
    if (!RegionIsActive(record, false)) {
      changed |= Mark(unit, region, false);
      continue;
    }
    if (region == unit.rec.owner) {
      changed |= Mark(unit, region, true);
      continue;
    }
    const float intelligence = record->confirmed.milSpendIntelligence;
    int detection = intelligence >= kIntelligenceFloor ? RoundHalfUp(intelligence * kIntelligenceScale) : 0;
    if (cell != nullptr && region == hexOwner) detection = std::min(detection + OwnGroundSight(*cell), kDetectionCap);
    changed |= Mark(unit, region, detection >= threshold);
  }
  return changed;
}

// Step two: the sensors of other regions' units near the unit's hex.
bool SeenByNearbySensors(CWorld& world, CUnitList& unit, int threshold) {
  bool changed = false;
  const int owner = unit.rec.owner;
  ForUnitsAround(world, unit.Position(), kScanRadius, [&](CUnitList& watcher, int distance) {
    const int viewer = watcher.rec.owner;
    if (viewer == owner || !watcher.IsLive() || watcher.type == nullptr || InReserve(watcher) ||
        unit.rec.spotted.Has(viewer) || IsIdleAircraft(watcher))
      return;
    // A region that already shares in the unit's owner's or a spotter's sightings needs no sensor.
    if (const RegionSet* viewerShares = SharedWith(world, viewer);
        viewerShares != nullptr && (viewerShares->Has(owner) || viewerShares->Overlaps(unit.rec.spotted)))
      return;
    const int value = SensorValue(world, watcher, distance);
    if (value > 0 && value >= threshold) changed |= Mark(unit, viewer, true);
  });
  return changed;
}

}  // namespace

int StealthThreshold(const CWorld& world, const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  if (IsIdleAircraft(unit)) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
    if (!cell) return kAtRestInTheOpen;
    const int hexOwner = world.map.Cell(*cell)->LoadOwner();
    const CRegion* owner = RegionOf(world, rec.owner);
    const bool friendly =
        hexOwner == rec.owner || (owner != nullptr && !owner->HasRelation(true, hexOwner, relation_mask::kAtWar));
    return friendly && AirBaseOnHex(const_cast<CWorld&>(world), *cell) ? kAtRestOnBase : kAtRestInTheOpen;
  }
  const float size = unit.type != nullptr ? static_cast<float>(StealthSize(*unit.type)) : 0.0f;
  // The owners' stealth factors are not kept in the data: every owner counts 1.0.
  int threshold =
      RoundHalfUp((rec.qualityFactors[0] + 1.2f) * 0.5f * size + std::min(rec.qualityFactors[1] * 10.0f, 20.0f));
  const bool onMission = (rec.confirmedOrders.word[w::kKinds] & kOnMission) != 0;
  if (rec.category == kCategoryShip) {
    if (onMission) return threshold / 2;
    if ((rec.flags & kTurned) != 0) return threshold * 3 / 4;
    return threshold;
  }
  if (onMission) threshold /= 4;
  if (rec.category == 1 && (rec.flags & kReducedSpeed) != 0) threshold = std::min(threshold * 3 / 2, kSlowCap);
  if ((rec.flags & kTurned) != 0) threshold /= 2;
  if (rec.typeNumber == kGoalType) {
    const HexCell* cell = world.map.CellAt(unit.Position());
    const CRegion* owner = RegionOf(world, rec.owner);
    if (cell != nullptr && owner != nullptr && owner->HasRelation(true, cell->LoadOwner(), relation_mask::kAtWar))
      threshold /= 2;
  }
  return threshold;
}

bool UpdateVisibility(CWorld& world, CUnitList& unit) {
  if (!FogOfWar(world) || unit.IsStructure() || unit.type == nullptr) return false;
  const int threshold = StealthThreshold(world, unit);
  bool changed = SeenByRegions(world, unit, threshold);
  changed |= SeenByNearbySensors(world, unit, threshold);
  if (changed) CopyToScheduleEntry(unit);
  return changed;
}

void SpotAroundUnit(CWorld& world, CUnitList& unit) {
  if (!FogOfWar(world) || unit.type == nullptr || !unit.IsLive() || IsIdleAircraft(unit)) return;
  const int owner = unit.rec.owner;
  ForUnitsAround(world, unit.Position(), SensorRadius(world, unit), [&](CUnitList& other, int distance) {
    if (other.rec.owner == owner || !Spottable(other) || AlreadySeenBy(world, owner, other)) return;
    const int value = SensorValue(world, unit, distance);
    if (value > 0 && value >= StealthThreshold(world, other) && Mark(other, owner, true)) CopyToScheduleEntry(other);
  });
}

void LookAround(CWorld& world, CUnitList& unit) {
  UpdateVisibility(world, unit);
  SpotAroundUnit(world, unit);
}

#include "world/hex_unit_queries.h"

#include <iterator>

#include "world/world.h"

namespace {

constexpr uint32_t kUnitFlag20 = 0x20;    // main flag: not counted on its hex
constexpr uint32_t kUnitFlag100 = 0x100;  // main flag: adds no capability
constexpr uint32_t kReserveOrder15 = 0x1;
constexpr uint32_t kTerrainFlagWater = 0x1;
constexpr uint32_t kEnterUnownedLand = 0x100;  // sharing flags of the confirmed state
constexpr uint32_t kKeepOffUnowned = 0x400;
constexpr uint8_t kCapabilityA = 0x08;
constexpr uint8_t kCapabilityB = 0x10;
constexpr uint8_t kCapabilityC = 0x20;
constexpr uint32_t kBringsCapabilityB = 1u << 27;  // type flags
constexpr uint32_t kBringsCapabilityC = 1u << 26;

bool HasPassage(CWorld& world, CRegion& owner, int branch, const HexCell& cell) {
  const int cellOwner = cell.LoadOwner();
  if (cellOwner == owner.regionNumber) return true;
  const std::optional<RegionSet> entry = owner.RecomputeShareMasks(world, branch, 0);
  if (!entry) return true;  // branch 3 goes everywhere
  if (cellOwner != 0) return entry->Has(cellOwner);
  const size_t terrain = cell.TerrainIndex();
  const bool water =
      terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kTerrainFlagWater) != 0;
  const uint32_t flags = owner.confirmed.sharingFlags;
  return water ? (flags & kKeepOffUnowned) == 0 : (flags & kEnterUnownedLand) != 0;
}

// Hostile by the passage test: at war with the viewer, directly or through the parent region of the
// reference cell's owner, or without a right to pass into the reference cell.
bool IsHostileAt(CWorld& world, const CRegion& viewer, CRegion* owner, const HexCell& reference, int branch) {
  if (owner == nullptr) return false;
  if (viewer.HasRelation(true, owner->regionNumber, relation_mask::kAtWar)) return true;
  const CRegion* cellOwner = world.PlayerRegion(reference.LoadOwner());
  if (cellOwner != nullptr && cellOwner->parentRegion != 0) {
    const CRegion* parent = world.FindRegionById(cellOwner->parentRegion);
    if (parent != nullptr && parent->HasRelation(true, owner->regionNumber, relation_mask::kAtWar)) return true;
  }
  return !HasPassage(world, *owner, branch, reference);
}

// Whether the cell's chain may hold a unit of a region the viewer is at war with, by the chain's
// summary of its owners (each as a bit of its number mod 32): false only when none can stand there.
bool MayHoldEnemiesOf(CWorld& world, uint32_t cell, const CRegion& viewer) {
  // Never at war with itself, whatever its set says.
  return (world.map.ChainOwners(cell) & viewer.confirmed.warSet.FoldedSharedWithout(viewer.regionNumber)) != 0;
}

// The count of FindHexUnits; with `firstOnly` it stops at the first unit found, unless the query's
// passage test recomputes the owners' entry sets as it goes (then every unit is looked at, as a
// count looks).
int32_t CountHexUnits(CWorld& world, uint32_t cell, const HexUnitQuery& query, HexUnitCounts* counts,
                      bool firstOnly) {
  if (counts != nullptr) counts->fill(0);
  const HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) return 0;
  const uint8_t occupancy = hex->LoadOccupancy();
  const bool byCategory = counts == nullptr && query.category >= 0;
  if (byCategory) {
    if (query.category > 4 || (occupancy & (1u << query.category)) == 0) return 0;
  } else if ((occupancy & 0x0F) == 0) {
    return 0;
  }
  CRegion* viewer = query.viewer >= 0 ? world.PlayerRegion(query.viewer) : nullptr;
  // Without a viewer a requested table stays empty, but the units are still counted as for a table:
  // whatever their category.
  HexUnitCounts* table = query.viewer >= 0 ? counts : nullptr;
  const bool fog =
      query.visibility && viewer != nullptr && (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  const HexCell* reference = query.referenceCell ? world.map.Cell(*query.referenceCell) : nullptr;
  const bool passageTest = (query.relationMask & relation_mask::kAtWar) != 0 && reference != nullptr;
  // Enemies of a viewer at war with no one, or on a hex where none of its enemies stands: none,
  // without walking the hex's units (a moving unit asks this of its own hex every turn, and a stack
  // of hundreds would be walked by each of its units).
  if (table == nullptr && !passageTest && query.relationMask == relation_mask::kAtWar &&
      (viewer == nullptr || !MayHoldEnemiesOf(world, cell, *viewer)))
    return 0;

  // Without a table or a passage test the owner's relation alone may turn a unit away: it is asked
  // first, before the rest of the unit is read (a unit's own stack fails it as a whole).
  const bool byRelationFirst = table == nullptr && !passageTest && query.relationMask != 15;
  int32_t found = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (byRelationFirst && (viewer == nullptr || !viewer->HasRelation(true, rec.owner, query.relationMask)))
      return true;
    if ((rec.flags & (unit_flags::kStructure | unit_flags::kDead | kUnitFlag20)) != 0 || rec.typeNumber == 0 ||
        (rec.confirmedOrders.word[15] & kReserveOrder15) != 0)
      return true;
    if (byCategory && rec.category != query.category) return true;
    if (fog && !SeenBy(*viewer, unit)) return true;

    CRegion* owner = world.PlayerRegion(rec.owner);
    // One's own units are never hostile to oneself.
    const bool hostile = passageTest && viewer != nullptr && rec.owner != viewer->regionNumber &&
                         IsHostileAt(world, *viewer, owner, *reference, rec.branch);
    if (table != nullptr && viewer != nullptr && rec.category < 4) {
      const int relation = hostile ? relation_class::kAtWar : viewer->GetRelationClass(true, rec.owner);
      ++(*table)[static_cast<size_t>(relation * 4 + rec.category)];
    }
    if (!byRelationFirst && query.relationMask != 15 && !hostile &&
        (viewer == nullptr || !viewer->HasRelation(true, rec.owner, query.relationMask)))
      return true;
    if (query.typeValueIndex >= 0) {
      const size_t index = static_cast<size_t>(query.typeValueIndex);
      if (unit.type == nullptr || index >= std::size(unit.type->statWords) || unit.type->statWords[index] == 0)
        return true;
    }
    if (query.combatReady && !unit.NeedsResupply(world)) return true;
    ++found;
    return !firstOnly || passageTest;
  });
  return found;
}

}  // namespace

bool SeenBy(const CRegion& viewer, const CUnitList& unit) {
  return SeenWith(viewer.regionNumber, viewer.confirmed.sharingSet30.LoadShared(), unit);
}

bool SeenWith(int viewer, const RegionSet& sharing, const CUnitList& unit) {
  if (unit.rec.owner == viewer || unit.rec.spotted.Has(viewer)) return true;
  return sharing.Has(unit.rec.owner) || sharing.Overlaps(unit.rec.spotted);
}

int32_t FindHexUnits(CWorld& world, uint32_t cell, const HexUnitQuery& query, HexUnitCounts* counts) {
  return CountHexUnits(world, cell, query, counts, false);
}

bool AnyHexUnits(CWorld& world, uint32_t cell, const HexUnitQuery& query) {
  return CountHexUnits(world, cell, query, nullptr, true) > 0;
}

void RecountHexCapabilities(CWorld& world, uint32_t cell) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) return;
  uint8_t capabilities = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (!unit.IsLive() || unit.type == nullptr || (rec.confirmedOrders.word[15] & kReserveOrder15) != 0 ||
        rec.carrier != 0)
      return true;
    const uint32_t flags1 = unit.type->typeFlags;
    if (unit.IsStructure()) {
      if ((unit.type->typeFlags2 & 0x180) == 0x180) capabilities |= kCapabilityA;
    } else if ((rec.flags & kUnitFlag100) == 0) {
      capabilities |= PresenceCapabilities(*unit.type);
      // Bit 5 of byte 44 of the confirmed block: the low byte of word 11.
      if ((flags1 & (1u << 25)) && (rec.confirmedOrders.word[11] & 0x20) != 0) capabilities |= kCapabilityA;
    }
    return true;
  });
  const uint8_t current = hex->LoadCellFlags() & hex_cell_flags::kCapabilities;
  if (current == capabilities) return;
  hex->ClearCellFlagBits(static_cast<uint8_t>(current & ~capabilities));
  hex->SetCellFlagBits(capabilities);
}

uint8_t PresenceCapabilities(const UnitType& type) {
  return static_cast<uint8_t>(((type.typeFlags & kBringsCapabilityB) != 0 ? kCapabilityB : 0) |
                              ((type.typeFlags & kBringsCapabilityC) != 0 ? kCapabilityC : 0));
}

CUnitList* FindStructureOnHex(CWorld& world, uint32_t cell, uint8_t position) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.rec.positionByte != position) return true;
    found = &unit;
    return false;
  });
  return found;
}

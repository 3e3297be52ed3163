/*
 * Decides whether a unit counts as based, which is the kOnCarrier bit of its flags and the one
 * thing written here. A unit that may not stay loses the bit first; after that the branch picks
 * the test. Branch 1 looks for a base on its own hex, branch 2 for a harbour on its ordered base
 * hex, and the rest for a facility where they stand. The stay verdict and group are read from the
 * turn state, so both must be filled in before the call.
 */
#include "units/unit_base_status.h"

#include <functional>

#include "units/hex_geometry.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_stay_rules.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/terrain_type.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kHeadingForCarrier = 0x1000000;    // unit flag: keeps its based flag off its hex
constexpr uint32_t kMoveOrAttackKinds = 0x808000;     // order word 11
constexpr uint32_t kDestinationReached = 0x40000000;  // order word 11
constexpr uint32_t kAirBaseType = 0x100;              // type flag: serves aircraft of group 13
constexpr uint32_t kBaseType2 = 0x10;                 // second type flag: serves as a base
constexpr uint32_t kHarbourType2 = 0x8;               // second type flag: a harbour
constexpr uint32_t kWaterTerrainFlag = 0x1;

// The first unit of the hex's chain that is a placed, live, typed structure on the map, not held
// back, and that `accepts`; null when none.
const CUnitList* FirstBase(CWorld& world, uint32_t hex, const std::function<bool(const CUnitList&)>& accepts) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return nullptr;
  const CUnitList* found = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    const bool candidate = unit.IsStructure() && unit.IsLive() && !unit.IsHeldBack() &&
                           (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0;
    if (candidate && accepts(unit)) {
      found = &unit;
      // Ends the walk, so the first match in chain order stands.
      return false;
    }
    return true;
  });
  return found;
}

// Every bit of both masks must be present, and a mask of 0 asks for nothing: (site, 0, kBaseType2)
// tests the second flag word alone. A unit without a type fails.
bool TypeHas(const CUnitList& unit, uint32_t flags, uint32_t flags2) {
  return unit.type != nullptr && (unit.type->typeFlags & flags) == flags && (unit.type->typeFlags2 & flags2) == flags2;
}

}  // namespace

void UpdateBaseStatus(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const uint32_t kinds = rec.confirmedOrders.word[w::kKinds];
  const uint32_t keepsBased = kHeadingForCarrier | unit_flags::kOnCarrier;
  // Both bits are needed to keep the based flag here; a unit with just one of them is cleared like
  // any other.
  if (!turn.mayStay && (rec.flags & keepsBased) != keepsBased) {
    ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
    return;
  }
  if (rec.branch == 1) {
    if ((kinds & kMoveOrAttackKinds) != 0) {
      ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
      return;
    }
    const bool circling = turn.group == kCirclingGroup;
    const CUnitList* base = FirstBase(world, unit.Position(), [&](const CUnitList& site) {
      return circling ? TypeHas(site, kAirBaseType, 0) : TypeHas(site, 0, kBaseType2);
    });
    // Setting and clearing have separate conditions, so two cases keep the flag as it was: a base
    // is here but the unit has turned, or no base is here but the unit is heading for a carrier.
    if (base != nullptr && (rec.flags & motion_flags::kTurned) == 0) SetUnitFlags(rec.flags, unit_flags::kOnCarrier);
    if (base == nullptr && (rec.flags & kHeadingForCarrier) == 0) ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
    return;
  }
  // Branch 2 is tested again even with neither bit set, since its base may lie on another hex than
  // its own.
  if ((kinds & kDestinationReached) == 0 && (rec.flags & unit_flags::kOnCarrier) == 0 && rec.branch != 2) return;
  // Cleared before the tests, so every return below leaves the unit unbased and only a test passed
  // to the end sets the flag again.
  ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
  if ((rec.flags & motion_flags::kTurned) != 0 || (kinds & kMoveOrAttackKinds) != 0) return;
  if (rec.branch == 2) {
    const uint32_t baseHex = rec.confirmedOrders.word[w::kBaseHex];
    const std::optional<uint32_t> cell = world.map.CellIndexOf(baseHex);
    // An estimate of 1 still passes and 2 does not; a base hex of 0 means none is set.
    if (baseHex == 0 || !cell || HexRouteEstimate(world.map, unit.Position(), baseHex) >= 2) return;
    const HexCell& base = *world.map.Cell(*cell);
    const uint8_t terrain = base.TerrainIndex();
    // A terrain index beyond the table counts as not water.
    const bool water =
        terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kWaterTerrainFlag) != 0;
    const CRegion* owner = world.PlayerRegion(rec.owner);
    // The right to stand is asked for the owner of the base hex, not of the hex the unit is on.
    if (owner == nullptr || !RegionLetsUnitsStand(*owner, 2, base.owner, water)) return;
    if (FirstBase(world, baseHex, [](const CUnitList& site) { return TypeHas(site, 0, kHarbourType2); }) != nullptr)
      SetUnitFlags(rec.flags, unit_flags::kOnCarrier);
    return;
  }
  // Branches 0 and 3: the hex's first facility, when it is on the map and not carried away.
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  const CUnitList* facility = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& site) {
    if (site.IsStructure() && site.IsLive() && !site.IsHeldBack() && site.rec.positionByte == kHexCentrePosition) {
      facility = &site;
      return false;
    }
    return true;
  });
  // Tested after the walk, not within it: when the first facility is in reserve or carried, no
  // later one in the chain is tried.
  if (facility != nullptr && (facility->rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0 &&
      facility->rec.carrier == 0)
    SetUnitFlags(rec.flags, unit_flags::kOnCarrier);
}

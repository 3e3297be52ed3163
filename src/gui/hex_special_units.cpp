/*
 * Passes over every map cell under the units lock, settling what each hex shows: its structures'
 * facing, a centre or junction unit, and a decoration variant. FaceStructures turns the structures
 * and reports what stands there. That summary decides whether AddCentre deploys a unit, and after
 * a deployment the hex is faced again so that the next test sees the new unit. KeepsDecoration
 * then decides whether ChooseDecoration may write link slot 0. Nothing random is drawn: facings
 * and variants follow from place and id.
 */
#include "gui/hex_special_units.h"

#include <mutex>
#include <numbers>

#include "units/deploy_new_units.h"
#include "world/cell_position.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kCityCentreType = 21006;
constexpr int kCentreType = 21003;
constexpr int kJunctionType = 21902;
constexpr int kBuildingTerrainSlot = 15;
constexpr int kOccupiedTerrainSlot = 13;
constexpr int kScreenModeEditor = 0;
constexpr int kScreenModeGame = 2;
constexpr uint8_t kVariantBits = 0x0F;
// The low two bits of each slot's nibble, so that one test covers slot 0 and slot 1.
constexpr uint8_t kEndsOfBothSlots = 0x33;
constexpr uint8_t kUnitCategoryBits = 0x0F;
constexpr uint32_t kFacingDegrees = 360;
constexpr float kUprightFacing = std::numbers::pi_v<float> / 2.0f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kVariantTries = 16;

struct ChainSummary {
  bool structure = false;
  bool manpowerType = false;
  bool centre = false;
};

bool IsLiveStructure(const CUnitList& unit) {
  return unit.IsStructure() && unit.IsLive() && !unit.IsHeldBack();
}

// Step 1: what stands on the hex, and each structure's facing. A centre on a hex whose chain has
// shown a city faces a direction of its own, fixed by its place and id (15 x id wraps as a u32).
ChainSummary FaceStructures(CWorld& world, uint32_t cell, uint32_t column, uint32_t row) {
  ChainSummary summary;
  bool city = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!IsLiveStructure(unit)) return true;
    summary.structure = true;
    // A structure without a type still counts as a structure, but shows neither city nor manpower.
    const uint32_t flags2 = unit.type != nullptr ? unit.type->typeFlags2 : 0;
    if ((flags2 & unit_type_flags2::kCity) != 0) city = true;
    if ((flags2 & unit_type_flags2::kManpowerType) != 0) summary.manpowerType = true;
    const bool atCentre = unit.rec.positionByte == kHexCentrePosition;
    if (atCentre) summary.centre = true;
    // The city flag builds up during the walk, so a centre met before the first city unit stays
    // upright; a centre that is itself a city counts at once.
    if (atCentre && city) {
      // Column 3, row 2 and id 30 give 2 + 30 + 450 = 482, so 122 degrees.
      const uint32_t degrees = (row + 10u * column + 15u * unit.rec.id) % kFacingDegrees;
      unit.rec.facing = static_cast<float>(degrees) * kRadiansPerDegree;
    } else {
      unit.rec.facing = kUprightFacing;
    }
    return true;
  });
  return summary;
}

void AddCentre(CWorld& world, const HexCell& hex, uint32_t position, int type) {
  // An owner without a player region falls back to 0.
  const int owner = world.PlayerRegion(hex.owner) != nullptr ? hex.owner : 0;
  // FaceStructures recognises a centre by this position byte. When the deployment gives no unit,
  // nothing is stored.
  if (CUnitList* unit = DeployNewUnits(world, owner, type, 1, position))
    StoreUnitField(unit->rec.positionByte, kHexCentrePosition);
}

// Step 3: a finished link that ends on the hex.
bool HasFinishedLinkEnd(const HexCell& hex) {
  if (hex.LoadLinkCountdown() == 0) return false;
  const uint8_t flags = hex.LoadLinkFlags(true);
  for (int slot = 0; slot < 2; ++slot) {
    // Slot 0 lies in the low nibble and slot 1 in the high one; the shift lets the same bit
    // constants test both.
    const uint8_t nibble = static_cast<uint8_t>(flags >> (4 * slot));
    if ((nibble & hex_link_bits::kEndsPresent) != 0 &&
        (nibble & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0)
      return true;
  }
  return false;
}

bool KeepsDecoration(const HexCell& hex, const TerrainTypeRecord& terrain, int screenMode, bool centre) {
  const uint8_t occupancy = hex.LoadOccupancy();
  const bool built = screenMode == kScreenModeEditor ? centre : (occupancy & hex_occupancy::kStructure) != 0;
  // A built hex keeps its slot only if the terrain has a variant for buildings; otherwise the
  // tests below still decide.
  if (built && DecorationVariantPresent(terrain, kBuildingTerrainSlot)) return true;
  if ((hex.LoadLinkFlags(true) & kEndsOfBothSlots) != 0) return true;
  if (screenMode == kScreenModeGame && (occupancy & kUnitCategoryBits) != 0 &&
      DecorationVariantPresent(terrain, kOccupiedTerrainSlot))
    return true;
  // A variant already present is kept, which keeps an earlier choice stable when the fix-up runs
  // again.
  return (hex.LoadLinkSlot(0) & kVariantBits) != 0;
}

// Step 5: the variant from the cell index, walking down by 3 (wrapping by 8) to a present slot.
void ChooseDecoration(HexCell& hex, const TerrainTypeRecord& terrain, uint32_t index) {
  // Index 10 gives 10 + 2 = 12, 12 ^ 1 = 13 and 13 & 7 = 5. A result of 0 leaves the slot as it
  // is.
  int d = static_cast<int>(((index + (index >> 2)) ^ (index >> 3)) & 7u);
  for (int tries = 0; d != 0 && tries < kVariantTries; ++tries) {
    if (d < 0) {
      // The wrapped value still loses 3 in this pass: from 5 the walk tests 5 and 2, turns -1 into
      // 7, and tests 4 next.
      d += 8;
    } else if (DecorationVariantPresent(terrain, d)) {
      hex.StoreLinkSlot(0, static_cast<uint8_t>((hex.LoadLinkSlot(0) & ~kVariantBits) | d));
      return;
    }
    d -= 3;
  }
}

}  // namespace

void UpdateHexSpecialUnits(CWorld& world, int screenMode) {
  const uint32_t count = world.map.CellCount();
  const uint32_t width = world.map.Width();
  // A width of 0 would divide by zero in the column and row below.
  if (count == 0 || width == 0) return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const TerrainTypeRecord noTerrain{};
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t column = i % width;
    const uint32_t row = i / width;
    HexCell& hex = *world.map.Cell(i);
    const uint32_t position = CellPosition(world.map, i);
    ChainSummary summary = FaceStructures(world, i, column, row);
    if (summary.structure && !summary.centre) {
      AddCentre(world, hex, position, summary.manpowerType ? kCityCentreType : kCentreType);
      summary = FaceStructures(world, i, column, row);
    }
    const size_t terrainIndex = hex.TerrainIndex();
    const TerrainTypeRecord& terrain =
        terrainIndex < world.terrainTypes.size() ? world.terrainTypes[terrainIndex] : noTerrain;
    // The summary may have been renewed above, so a hex that has just received a centre gets no
    // junction as well.
    if (HasFinishedLinkEnd(hex) && terrain.values12[0] == 0 && (hex.LoadCellFlags() & hex_cell_flags::kCity) == 0 &&
        !summary.centre) {
      AddCentre(world, hex, position, kJunctionType);
      summary = FaceStructures(world, i, column, row);
    }
    if (!KeepsDecoration(hex, terrain, screenMode, summary.centre)) ChooseDecoration(hex, terrain, i);
  }
}

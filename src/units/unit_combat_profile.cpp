#include "units/unit_combat_profile.h"

#include <iterator>
#include <memory>
#include <optional>

#include "units/unit_combat_fields.h"
#include "units/unit_sight.h"
#include "world/hex_cell.h"
#include "world/terrain_type.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr float kCoverFactor = 1.3f;
constexpr float kLowestGroundDefence = 0.3f;  // ground defending less than this counts as open ground
constexpr float kHarbourDefenceFactor = 3.0f;
constexpr int kAtRestDefenceIndex = 3;  // an aircraft at rest defends with its rating 3 (2 under strike)
constexpr int kFortifiedRating = 8;
constexpr uint32_t kProfileFlags = combat_flags::kCoverPresence | combat_flags::kCoverTerrain | combat_flags::kTurned |
                                   combat_flags::kExposed | combat_flags::kHuntsSurfaced | unit_flags::kOnCarrier;
constexpr uint32_t kFiredBit = 0x8000;
constexpr int kFirstKindOfCategory[] = {0, 3, 6, 7, 0};  // order word 11: the unit fired (an aircraft not at rest)

CombatProfileInputs InputsOf(CWorld& world, const CUnitList& unit, std::optional<uint32_t> cell) {
  const UnitRecord& rec = unit.rec;
  CombatProfileInputs in;
  in.hex = unit.Position();
  in.flags = rec.flags & kProfileFlags;
  in.reserve = (InReserve(rec) ? 1u : 0u) | (rec.confirmedOrders.word[order_word::kKinds] & kFiredBit);
  in.typeNumber = rec.typeNumber;
  in.owner = rec.owner;
  in.combatBonus = rec.combatBonus;
  in.strength = rec.strength;
  in.baseValue = BaseCombatValue(rec);
  in.effectiveValue = EffectiveCombatValue(rec);
  if (cell)
    if (const CUnitList* facility = HexFacility(world, *cell)) in.facility = facility->rec.storedIdentity;
  return in;
}

// The cover the unit takes where it stands: a structure on the hex, or terrain of its cover bits.
float CoverFactor(const CUnitList& unit, const HexCell* hex, const TerrainType* terrain) {
  const uint32_t flags = unit.rec.flags;
  if (hex != nullptr && (flags & combat_flags::kCoverPresence) != 0 &&
      (hex->LoadOccupancy() & hex_occupancy::kStructure) != 0)
    return kCoverFactor;
  if (terrain != nullptr && (flags & combat_flags::kCoverTerrain & terrain->terrainFlags) != 0) return kCoverFactor;
  return 1.0f;
}

void Build(CWorld& world, CUnitList& unit, UnitCombatProfile& profile, const CombatProfileInputs& inputs,
           std::optional<uint32_t> cell) {
  profile = UnitCombatProfile{};
  profile.inputs = inputs;
  const UnitType* type = unit.type;
  if (type == nullptr) return;
  UnitRecord& rec = unit.rec;
  const HexCell* hex = cell ? world.map.Cell(*cell) : nullptr;
  if (hex != nullptr) {
    profile.cell = *cell;
    const size_t index = hex->TerrainIndex();
    if (index < world.terrainTypes.size()) profile.terrain = &world.terrainTypes[index];
  }
  const float cover = CoverFactor(unit, hex, profile.terrain);

  // Attack: the square of each rating times the effective value and the cover; a unit that moved
  // loses half its cover where its type says so.
  float attackFactor = cover;
  if ((rec.flags & combat_flags::kTurned) != 0 && (type->typeFlags & combat_type_flags::kCoverHalved) != 0)
    attackFactor *= 0.5f;
  const float effective = EffectiveCombatValue(rec);
  for (int kind = 0; kind < kTargetKindCount; ++kind) {
    const float rating = AttackRating(*type, kind);
    profile.attackByTargetKind[static_cast<size_t>(kind)] = rating * rating * effective * attackFactor;
  }
  const float fortified = AttackRating(*type, kFortifiedRating);
  profile.fortifiedAttack = fortified * fortified * effective * attackFactor;

  // Defence: the bonus and the cover (half of it in the reserve), the ground's defence for each mode
  // (or none for an aircraft at rest), each rating squared times the base value, plus the strength.
  const float base = (rec.combatBonus * 0.01f + 1.0f) * (InReserve(rec) ? cover * 0.5f : cover);
  const bool atRest = IsIdleAircraft(unit);
  const CUnitList* facility = (!atRest && cell) ? HexFacility(world, *cell) : nullptr;
  for (int mode = 0; mode < attack_mode::kCount; ++mode) {
    float ground = 1.0f;
    int ratingIndex = mode;
    if (atRest) {
      if (mode != attack_mode::kStrike) ratingIndex = kAtRestDefenceIndex;
    } else {
      ground = profile.terrain != nullptr ? profile.terrain->factors76[mode] : 1.0f;
      if (facility != nullptr && facility->type != nullptr) {
        ground = std::max(ground, static_cast<float>(SiteValue(*facility->type)));
        if (mode == attack_mode::kAir && (facility->type->typeFlags2 & combat_type_flags::kHarbourDefence) != 0)
          ground *= kHarbourDefenceFactor;
      }
      if (!(ground >= kLowestGroundDefence)) ground = 1.0f;
    }
    const float rating = DefenceRating(*type, ratingIndex);
    profile.defenceByMode[static_cast<size_t>(mode)] =
        rating * rating * (base * ground) * BaseCombatValue(rec) + rec.strength;
  }
}

}  // namespace

CUnitList* HexFacility(CWorld& world, uint32_t cell) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (!unit.IsLive() || !unit.IsStructure() || rec.positionByte != kHexCentrePosition || rec.carrier != 0 ||
        InReserve(rec))
      return true;
    found = &unit;
    return false;
  });
  return found;
}

int TargetKindOf(const CUnitList& unit) {
  if (unit.type == nullptr) return -1;
  if (IsIdleAircraft(unit)) return 0;
  const int kind = unit.type->kindByte;
  const uint32_t flags = unit.rec.flags;
  if ((kind == 4 || kind == 5) && (flags & combat_flags::kExposed) != 0) return 3;
  if (kind == 5 && (flags & combat_flags::kHuntsSurfaced) != 0) return 4;
  if (kind < kTargetKindCount) return kind;
  // A kind past the table (transports, facilities) is attacked as the first kind of its category.
  const uint8_t category = unit.type->category;
  return category < std::size(kFirstKindOfCategory) ? kFirstKindOfCategory[category] : 0;
}

const UnitCombatProfile& CombatProfileOf(CWorld& world, CUnitList& unit) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  const CombatProfileInputs inputs = InputsOf(world, unit, cell);
  if (!unit.combatProfile) unit.combatProfile = std::make_unique<UnitCombatProfile>();
  if ((unit.rec.stateFlags & kCombatProfileValid) == 0 || unit.combatProfile->inputs != inputs) {
    Build(world, unit, *unit.combatProfile, inputs, cell);
    SetUnitFlags(unit.rec.stateFlags, kCombatProfileValid);
  }
  return *unit.combatProfile;
}

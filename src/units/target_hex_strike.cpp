#include "units/target_hex_strike.h"

#include <cstdlib>
#include <optional>

#include "platform/float_mode.h"
#include "units/contact_rules.h"
#include "units/hex_move_cost.h"
#include "units/ranged_target_search.h"
#include "units/target_search.h"
#include "units/unit_combat_fields.h"
#include "units/unit_combat_profile.h"
#include "units/unit_fire.h"
#include "units/unit_hit.h"
#include "units/unit_impact.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_speed.h"
#include "units/unit_step_away.h"
#include "units/unit_type_value.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// Order word 11.
constexpr uint32_t kStrikeAlways = 0x400;     // strike the hex whatever stands there; approach it
constexpr uint32_t kStrikeFacility = 0x800;   // strike the hex when a facility stands there
constexpr uint32_t kStrikeOccupied = 0x4000;  // strike the hex when enemy units or a facility stand there
constexpr uint32_t kNoApproach = 0x800000;    // never step toward the hex
constexpr uint32_t kTurned = 0x100;           // unit flag: turned or moved in its last turn
constexpr int kCrowdedHex = 8;                // units of one category a hex takes before it is full
constexpr int kEnemyRelation = 3;             // relation class of the hex counts: at war
constexpr int kGroundCategory = 0, kShipCategory = 2;

int Count(const HexUnitCounts& counts, int relation, int category) {
  return static_cast<int>(counts[static_cast<size_t>(relation * 4 + category)]);
}

// Whether the hex holds ground units or ships that are the unit's own, allied or neutral: an area
// strike there would fall on them, so it waits.
bool FriendsOrBystanders(const HexUnitCounts& counts) {
  for (int relation = 0; relation < kEnemyRelation; ++relation)
    if (Count(counts, relation, kGroundCategory) != 0 || Count(counts, relation, kShipCategory) != 0) return true;
  return false;
}

enum class StrikeOutcome { kStruck, kNothing, kWaiting };

StrikeOutcome StrikeHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell, float chance) {
  const UnitRecord& rec = unit.rec;
  const int holder = world.map.Cell(cell)->LoadOwner();
  if (!IsWarEnemy(world, rec.owner, holder, FightingHex(unit), hex)) return StrikeOutcome::kNothing;
  const uint32_t kinds = rec.confirmedOrders.word[w::kKinds];
  CUnitList* facility = HexFacility(world, cell);
  if ((unit.type->typeFlags & combat_type_flags::kOwnerRange) != 0) {
    HexUnitQuery all;
    all.viewer = rec.owner;
    HexUnitCounts counts;
    FindHexUnits(world, cell, all, &counts);
    const bool enemies =
        Count(counts, kEnemyRelation, kGroundCategory) + Count(counts, kEnemyRelation, kShipCategory) != 0;
    const bool strike = (kinds & kStrikeAlways) != 0 || ((kinds & kStrikeFacility) != 0 && facility != nullptr) ||
                        ((kinds & kStrikeOccupied) != 0 && (enemies || facility != nullptr));
    if (!strike) return StrikeOutcome::kNothing;
    if (FriendsOrBystanders(counts)) return StrikeOutcome::kWaiting;
    ResolveHit(world, unit, hex, chance);
    ShowImpact(world, unit, attack_mode::kStrike);
    return StrikeOutcome::kStruck;
  }
  if ((kinds & kStrikeFacility) == 0 || facility == nullptr || !MayFireAt(world, unit, *facility))
    return StrikeOutcome::kNothing;
  // A facility in a city is dug in.
  const int mode = (world.map.Cell(cell)->LoadCellFlags() & hex_cell_flags::kCity) != 0 ? attack_mode::kFortified
                                                                                        : attack_mode::kDirect;
  if (ApplyCombatResult(world, unit, *facility, mode, chance) != 0) ShowImpact(world, unit, mode);
  return StrikeOutcome::kStruck;
}

// The neighbour of the unit's hex on the way to `target`: north or south by the rows between
// (counted from the even column's row), turned east or west when the columns differ by more than
// half as much.
int DirectionToward(const CWorld& world, uint32_t from, uint32_t target) {
  const int32_t column = HexColumn(from);
  const int32_t dy = HexRow(from) - HexRow(target) + (column & 1);
  const int base = dy > 0 ? 1 : 4;
  int32_t dx = column - HexColumn(target);
  if (world.map.Wraps()) {
    const int32_t width = static_cast<int32_t>(world.map.Width());
    if (dx > width / 2) dx -= width;
    if (dx < -width / 2) dx += width;
  }
  if (std::abs(dx) > std::abs(dy / 2)) return dx > 0 ? base - 1 : base + 1;
  return base;
}

void StepToward(CWorld& world, CUnitList& unit, uint32_t target) {
  const uint32_t hex = unit.Position();
  const int direction = DirectionToward(world, hex, target);
  const uint32_t step = world.map.Neighbour(hex, direction);
  if (step == 0 || HexStepCost(world, hex, direction, UnitStepRules(unit)) == 0) {
    ChangeToNoTarget(unit, true);
    return;
  }
  if (!MayStepInto(world, unit, step)) return;
  HexUnitQuery all;
  all.viewer = unit.rec.owner;
  HexUnitCounts counts;
  FindHexUnits(world, *world.map.CellIndexOf(step), all, &counts);
  const int category = unit.rec.category;
  if (category > 3) return;
  int present = 0;
  for (int relation = 0; relation < 4; ++relation) present += Count(counts, relation, category);
  if (present >= kCrowdedHex || Count(counts, kEnemyRelation, category) != 0) return;
  RedirectToHex(world, unit, step, true, true);
}

}  // namespace

float HexStrikeChance(const CWorld& world, const CUnitList& unit, uint32_t hex) {
  if (unit.type == nullptr) return 0.0f;
  const uint32_t from = unit.Position();
  int32_t dx = HexColumn(hex) - HexColumn(from);
  if (world.map.Wraps()) {
    const int32_t width = static_cast<int32_t>(world.map.Width());
    if (dx > width / 2) dx -= width;
    if (dx < -width / 2) dx += width;
  }
  const int32_t hexes = RangedHexDistance(dx, HexRow(hex) - HexRow(from), HexColumn(from), HexColumn(hex));
  const float distance = hexes >= 1 ? static_cast<float>(hexes - 1) * MapScale(world) + 1.0f : 1.0f;
  const float reach =
      static_cast<float>(platform::TruncateToInt32(AgedValue(world, *unit.type, 0, unit.rec.owner)) + 1);
  return reach >= distance ? (reach - distance + 1.0f) / reach : 0.0f;
}

void EngageTargetHex(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const uint32_t target = rec.confirmedOrders.word[w::kTargetHex];
  const std::optional<uint32_t> cell = world.map.CellIndexOf(target);
  if (!cell || unit.type == nullptr) {
    ChangeToNoTarget(unit, true);
    return;
  }
  const float chance = HexStrikeChance(world, unit, target);
  if (chance > 0.0f) {
    // A strike that hits nothing drops the order rather than trying again every turn.
    if (StrikeHex(world, unit, target, *cell, chance) == StrikeOutcome::kNothing) ChangeToNoTarget(unit, true);
    return;
  }
  const uint32_t kinds = rec.confirmedOrders.word[w::kKinds];
  if ((kinds & kStrikeAlways) != 0 && (kinds & kNoApproach) == 0 && (rec.flags & kTurned) == 0)
    StepToward(world, unit, target);
}

// The scheduled actions on units: new units handed over, at a base or on a hex; strikes on a hex, on
// one unit or at the opposing bloc leader; mobilisation of the reserve.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "regions/deal_proposal.h"
#include "sim/scheduled_action_run.h"
#include "units/deploy_from_reserve.h"
#include "units/deploy_new_units.h"
#include "units/place_new_unit.h"
#include "units/unit_combat_fields.h"
#include "units/unit_removal.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace code = scheduled_action_code;

constexpr int kUnitsDealNewsEvent = 189;
// Unit types a scheduled action may make: those below the built-in types.
constexpr int kScenarioTypeLimit = 22000;
constexpr uint8_t kStrikeTargetCategory = 4;
constexpr uint8_t kMobilisedPlan = 2;
constexpr int kBaseCategories = 3;
// The most units one action makes: a count from a damaged file must not fill the memory.
constexpr int32_t kMostUnitsPerAction = 100;

int UnitCount(int32_t asked) { return std::min(asked, kMostUnitsPerAction); }

bool IsScenarioType(const CWorld& world, int type) {
  return type > 0 && type < kScenarioTypeLimit && static_cast<size_t>(type) < world.unitTypes.size() &&
         !world.unitTypes[static_cast<size_t>(type)].name.empty();
}

// Units made for the acting region and handed to the other region by a deal carried out at once:
// reserve units stay in the reserve, now the other region's.
void HandOverNewUnits(ScheduledActionRun& run, CRegion& other) {
  const ScheduledAction& a = run.action;
  if (!IsScenarioType(run.world, a.eventId) || a.arguments[0] <= 0) return;
  std::vector<CUnitList*> made;
  DeployNewUnits(run.world, run.acting.regionNumber, a.eventId, UnitCount(a.arguments[0]), kNoPosition, false, &made);
  if (made.empty()) return;
  DealProposal deal;
  deal.partner = other.regionNumber;
  deal.newsEvent = kUnitsDealNewsEvent;
  deal.newsParameters = run.news;
  for (const CUnitList* unit : made) deal.unitIds.push_back(unit->rec.id);
  ProposeOrExecuteDeal(run.world, run.acting, deal, true);
}

// Reinforcements at a base: A units of the type at the base hex of category C (0..2); B = 0 puts
// them on the hex, any other B into the reserve with the base as the hex they deploy to; a region
// with no base of that category gets them into the reserve with no hex, so none is lost. D gives them
// full readiness.
void DeployAtBase(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  if (!IsScenarioType(run.world, a.eventId) || a.arguments[0] <= 0) return;
  const int category = std::clamp(a.arguments[2], 0, kBaseCategories - 1);
  const uint32_t base = run.acting.FindBaseHex(run.world, category);
  const bool toReserve = a.arguments[1] != 0;
  std::vector<CUnitList*> made;
  DeployNewUnits(run.world, run.acting.regionNumber, a.eventId, UnitCount(a.arguments[0]),
                 toReserve ? kNoPosition : base, a.arguments[3] != 0, &made);
  if (!toReserve) return;
  for (CUnitList* unit : made) {
    unit->rec.column = static_cast<int16_t>(HexColumn(base));
    unit->rec.row = static_cast<int16_t>(HexRow(base));
  }
}

// Units at the hex (C, D): a structure type is placed as a complete structure (with its site and
// prerequisites checked by the placement), any other type deployed there, A of them (at least one).
void PlaceAtHex(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  CWorld& world = run.world;
  const uint32_t hex = PackHexPosition(a.arguments[2], a.arguments[3]);
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell || !IsScenarioType(world, a.eventId)) return;
  const UnitType& type = world.unitTypes[static_cast<size_t>(a.eventId)];
  if ((type.typeFlags & unit_type_flags::kStructure) != 0) {
    PlaceNewUnit(world, *cell, true, world.DrawObjectId(), run.acting.regionNumber, a.eventId, 1.0f, false, true, 0);
    return;
  }
  DeployNewUnits(world, run.acting.regionNumber, a.eventId, UnitCount(std::max(a.arguments[0], 1)), hex);
}

// A strike keeps the fraction 1 - VA of each unit's strength, or destroys it from VA = 1 on. A
// negative VA would add strength: it counts as 0.
void Strike(CWorld& world, const std::vector<CUnitList*>& units, float share) {
  const float hit = std::clamp(share, 0.0f, 1.0f);
  for (CUnitList* unit : units) {
    if (!unit->IsLive()) continue;
    if (hit < 1.0f) {
      unit->SetStrength(true, unit->rec.strength * (1.0f - hit));
      unit->RecomputeCombatValues();
    } else if (unit->IsStructure()) {
      unit->ClearAtHex(world);
    } else {
      RemoveUnitFromGame(world, *unit, false);
    }
  }
}

void StrikeAtHex(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  if (a.arguments[0] == 0 && a.arguments[1] == 0) return;
  const std::optional<uint32_t> cell = run.world.map.CellIndexOf(PackHexPosition(a.arguments[0], a.arguments[1]));
  if (!cell) return;
  std::vector<CUnitList*> units;
  run.world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    units.push_back(&unit);
    return true;
  });
  Strike(run.world, units, a.values[0]);
}

// The acting region's placed unit of category 4 (of the event id's type when it is positive) nearest
// to the hex (A, B); on equal distance the unit of the lowest id.
void StrikeOnNearestUnit(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  CWorld& world = run.world;
  const uint32_t target = PackHexPosition(a.arguments[0], a.arguments[1]);
  if (!world.map.CellIndexOf(target)) return;
  CUnitList* nearest = nullptr;
  uint32_t nearestSteps = UINT32_MAX;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != run.acting.regionNumber || !unit.IsLive() || unit.type == nullptr ||
        unit.type->category != kStrikeTargetCategory || (a.eventId > 0 && unit.rec.typeNumber != a.eventId))
      return true;
    const uint32_t steps = HexStepDistance(world.map, unit.Position(), target);
    if (steps < nearestSteps) {
      nearest = &unit;
      nearestSteps = steps;
    }
    return true;
  });
  if (nearest != nullptr) Strike(world, {nearest}, a.values[0]);
}

// Mobilisation: the forces plan of both copies becomes 2 and every reserve unit of the region is
// deployed (the confirmed deployment every machine makes alike).
void Mobilise(ScheduledActionRun& run) {
  InBothCopies([&](bool confirmed) {
    run.acting.ApplyChange(confirmed, [](RegionState& state) { state.forcesPlan = kMobilisedPlan; });
  });
  std::vector<CUnitList*> reserve;
  run.world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == run.acting.regionNumber && unit.IsLive() && InReserve(unit.rec)) reserve.push_back(&unit);
    return true;
  });
  for (CUnitList* unit : reserve) DeployFromReserve(run.world, *unit, true);
}

// The strike entry: the strike setting of both copies becomes A (the byte the setting command
// gives), then the region strikes at the opposing bloc leader with its strategic force, as the
// strike command does on its two passes.
void StrikeAtBlocLeader(ScheduledActionRun& run) {
  const auto setting = static_cast<uint8_t>(run.action.arguments[0]);
  InBothCopies([&](bool confirmed) {
    run.acting.ApplyChange(confirmed, [&](RegionState& state) { state.strikeSetting = setting; });
    run.acting.StrikeOpposingBlocLeader(run.world, confirmed, false);
  });
}

}  // namespace

bool RunUnitAction(ScheduledActionRun& run) {
  switch (run.action.actionCode) {
    case code::kUnitsHandedOver:
      if (CRegion* other = run.NamedOther()) HandOverNewUnits(run, *other);
      return true;
    case code::kUnitsAtBase:
      DeployAtBase(run);
      return true;
    case code::kUnitsAtHex:
      PlaceAtHex(run);
      return true;
    case code::kStrikeAtHex:
      StrikeAtHex(run);
      return true;
    case code::kStrikeOnUnit:
      StrikeOnNearestUnit(run);
      return true;
    case code::kStrikeEntry:
      StrikeAtBlocLeader(run);
      return true;
    case code::kMobilisation:
      Mobilise(run);
      return true;
    default:
      return false;
  }
}

#include "support/sample_war.h"

#include "support/sample_game.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/hex_distance.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace sample_war {

namespace {

constexpr uint32_t kPursueTarget = 0x20000;
constexpr uint32_t kEnterAtWar = 0x80;        // sharing flag: units enter the ground of regions at war
constexpr uint32_t kLaunchLeave = 0x2 | 0x4;  // sharing flags: single shots and pools that need leave fly

// The sample's weapons reach the next hex and a shot spends half an element's worth of supplies of
// stocks that refill slowly. Lengthened to seven hexes, the armies that orders send toward each
// other across the map come within reach on their way, and a pursuit (which drops a target its shot
// cannot reach) keeps its target; at a tenth of the need per shot a unit fires a few times a day.
void ArmForALongWar(CWorld& world) {
  for (UnitType& type : world.unitTypes) {
    bool armed = false;
    for (float& range : type.agedValues) {
      if (!(range > 0.0f)) continue;
      range = 150.0f;
      armed = true;
    }
    if (armed) type.supplyNeed *= 0.1f;
  }
}

}  // namespace

ScopedWarOrders::ScopedWarOrders() : saved_(SimTables().orders) {
  if (SimTables().orders.size() <= kPursueOrder) SimTables().orders.resize(kPursueOrder + 1);
  SimTables().orders[kMoveOrder].orderWord = order_word11::kGoToDestination;
  SimTables().orders[kPursueOrder].orderWord = order_word11::kGoToDestination | kPursueTarget;
}

ScopedWarOrders::~ScopedWarOrders() { SimTables().orders = saved_; }

ResultCode BuildSampleWar(CWorld& world) {
  const ResultCode loaded = LoadSampleGame(world);
  if (loaded != kResultOk) return loaded;
  ArmForALongWar(world);
  RebuildUnitSchedules(world);
  for (int region = 1; region <= kRegions; ++region)
    for (bool copy : {false, true}) world.PlayerRegion(region)->State(copy).sharingFlags |= kEnterAtWar;
  return kResultOk;
}

ResultCode BuildSampleWarWithCarriers(CWorld& world) {
  const ResultCode built = BuildSampleWar(world);
  if (built != kResultOk) return built;
  for (int a = 1; a <= kRegions; ++a) {
    for (int b = a + 1; b <= kRegions; ++b) SetAtWar(world, a, b);
    for (bool copy : {false, true}) world.PlayerRegion(a)->State(copy).sharingFlags |= kLaunchLeave;
  }
  OrderAtTheNearestEnemy(world);
  return kResultOk;
}

void SetAtWar(CWorld& world, int a, int b) {
  for (bool copy : {false, true}) {
    world.PlayerRegion(a)->State(copy).warSet.Add(b);
    world.PlayerRegion(b)->State(copy).warSet.Add(a);
  }
}

// Each fighter of a region at war ordered to pursue the nearest enemy fighter.
void OrderAtTheNearestEnemy(CWorld& world) {
  const auto fighters = FightersByRegion(world);
  for (const auto& [region, ids] : fighters)
    for (uint32_t id : ids) {
      CUnitList& unit = *world.FindUnitById(id);
      CUnitList* nearest = nullptr;
      uint32_t best = UINT32_MAX;
      for (const auto& [other, enemies] : fighters) {
        if (!world.PlayerRegion(region)->confirmed.warSet.Has(other)) continue;
        for (uint32_t enemyId : enemies) {
          CUnitList* enemy = world.FindUnitById(enemyId);
          const uint32_t distance = HexStepDistance(world.map, unit.Position(), enemy->Position());
          if (distance >= best) continue;
          best = distance;
          nearest = enemy;
        }
      }
      if (nearest != nullptr) IssueMoveOrder(world, unit, true, kPursueOrder, nearest, 255, 0, nearest->Position());
    }
}

bool IsFighter(const CUnitList& unit) {
  const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
  const bool agent = (unit.rec.flags & unit_flags::kBaseBound) != 0;
  return unit.IsLive() && !unit.IsStructure() && onMap && unit.rec.carrier == 0 && unit.type != nullptr &&
         unit.type->speed != 0 && !agent;
}

std::map<int, std::vector<uint32_t>> FightersByRegion(CWorld& world) {
  std::map<int, std::vector<uint32_t>> fighters;
  world.ForEachUnit([&](CUnitList& unit) {
    if (IsFighter(unit)) fighters[unit.rec.owner].push_back(unit.rec.id);
    return true;
  });
  return fighters;
}

Strengths FightingStrength(CWorld& world, const std::map<int, std::vector<uint32_t>>& fighters) {
  Strengths sum;
  for (const auto& [region, ids] : fighters)
    for (uint32_t id : ids)
      if (const CUnitList* unit = world.FindUnitById(id); unit != nullptr && unit->IsLive()) {
        sum.total += unit->rec.strength;
        ++sum.units;
      }
  return sum;
}

bool HasDeadUnitAwaitingReclaim(CWorld& world) {
  bool dead = false;
  world.ForEachUnit([&](CUnitList& unit) {
    dead = (unit.rec.flags & unit_flags::kDead) != 0;
    return !dead;
  });
  return dead;
}

}  // namespace sample_war

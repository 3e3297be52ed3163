// The operations planner's one-shot targets from the region strategy: forces gathered around the
// attack target's position, and a landing at the landing target's. Each is consumed by the run that
// reads it, whether or not it still leads anywhere.
#include <cstdint>

#include "sim/ai_operations_pass.h"
#include "world/hex_map.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/region_ai_fields.h"
#include "world/world.h"

namespace {

constexpr int kAttackKind = 8;
constexpr int kGroupKind = 4;
constexpr int kLandingKind = 7;
constexpr int kTransportKind = 6;
constexpr int kTopPriority = 10000;
constexpr int kSmallAttackUnits = 7;
constexpr int kAttackUnits = 35;
constexpr int kGroupUnits = 28;
constexpr int kLandingUnits = 35;
constexpr int kTransportUnits = 7;
constexpr int kHexItself = 6;

// Where a target region is met: its confirmed capital, when the hex there is still its own.
uint32_t TargetPosition(CWorld& world, int target) {
  CRegion* region = world.PlayerRegion(target);
  if (!RegionIsActive(region, false)) return 0;
  const uint32_t position = PackHexPosition(region->confirmed.capitalX, region->confirmed.capitalY);
  if (position == 0) return 0;
  const HexCell* cell = world.map.CellAt(position);
  return cell != nullptr && cell->LoadOwner() == target ? position : 0;
}

void PlanAttack(OperationsPass& pass) {
  RegionRecord& record = pass.region;
  const int target = AiAttackTarget(record).load(std::memory_order_relaxed);
  if (target == 0) return;
  if (const uint32_t position = TargetPosition(pass.world, target)) {
    const bool small = (AiFlags(record).load(std::memory_order_relaxed) & region_ai_flags::kSmallAttack) != 0;
    const int needed = small ? kSmallAttackUnits : kAttackUnits + pass.region.unitsInServiceFirst[0];
    // The hex itself and its neighbours, 6 down to 0; a neighbour off the map is left out.
    for (int direction = kHexItself; direction >= 0; --direction) {
      const uint32_t hex = direction == kHexItself ? position : pass.world.map.Neighbour(position, direction);
      if (hex != 0) pass.Raise(kAttackKind, kTopPriority, hex, needed);
    }
    pass.Raise(kGroupKind, kTopPriority, position, kGroupUnits);
  }
  AiAttackTarget(record).store(0, std::memory_order_relaxed);
  AiFlags(record).fetch_and(~region_ai_flags::kSmallAttack, std::memory_order_relaxed);
}

void PlanLanding(OperationsPass& pass) {
  RegionRecord& record = pass.region;
  const int target = AiLandingTarget(record).load(std::memory_order_relaxed);
  if ((AiFlags(record).load(std::memory_order_relaxed) & region_ai_flags::kLanding) == 0 || target == 0) return;
  if (const uint32_t position = TargetPosition(pass.world, target)) {
    pass.Raise(kLandingKind, kTopPriority, position, kLandingUnits);
    pass.Raise(kTransportKind, kTopPriority, position, kTransportUnits, 0, ai_request_flags::kTransportWanted);
    pass.Raise(kGroupKind, kTopPriority, position, kGroupUnits);
  }
  AiLandingTarget(record).store(0, std::memory_order_relaxed);
  AiFlags(record).fetch_and(~region_ai_flags::kLanding, std::memory_order_relaxed);
}

}  // namespace

void PlanOperationTargets(OperationsPass& pass) {
  PlanAttack(pass);
  PlanLanding(pass);
}

// The operations planner's orders for the region's units other than installations: pooled units
// escort the region's command unit, large carriers are set to escort it once, and in peace time idle
// units are now and then replaced by their upgrade, built at the base with the most room.
#include <bit>
#include <cstdint>

#include "sim/ai_operations_pass.h"
#include "sim/ai_unit_choice.h"
#include "units/find_best_unit_for_task.h"
#include "units/unit_type_value.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kPooledType = 0x2;               // type flag bit 1
constexpr uint32_t kEscortTypes = 0x60000;          // second type flags of pooled escorts
constexpr uint32_t kEscortOrderFlags = 0x80000000;  // command 337's flag word
constexpr uint8_t kHighestOrderByte43 = 255;
constexpr int32_t kEscortOrderKind = 6;
constexpr int32_t kRetireOrderKind = 4;
constexpr uint32_t kRetireOrderFlags = 0x8000000;
constexpr uint8_t kCarrierClass = 12;
constexpr uint8_t kSubmarineCategory = 3;
constexpr uint8_t kFourthBranchClass = 8;
constexpr float kLargeCarrier = 3200.0f;
constexpr int kSmallestEscortedCarrier = 3;
constexpr uint32_t kFixedScaleType = 0x1000;     // type flag word 1
constexpr uint32_t kPlanningOrders = 0x8040040;  // defence orders that let a played region's AI plan
constexpr uint32_t kUpgradeRhythm = 31;
constexpr int kLargeGroundForce = 201;
constexpr uint32_t kKeptTypes = 0x8020000;       // type flags of units kept without an upgrade
constexpr uint32_t kThirdChoiceFlag = 1u << 27;  // type flag word 1

uint32_t WorkingWord(const CUnitList& unit, int word) { return LoadOrderWord(unit.rec.workingOrders, word); }
uint32_t ConfirmedWord(const CUnitList& unit, int word) { return LoadOrderWord(unit.rec.confirmedOrders, word); }

bool HasCommandUnit(const CRegion& region) { return region.commandUnitId != 0; }

bool Idle(const CUnitList& unit) {
  return (WorkingWord(unit, order_word::kDeployment) & order_word15::kReserve) == 0 &&
         WorkingWord(unit, order_word::kOrderType) == 0 && ConfirmedWord(unit, order_word::kExtraFlags) == 0 &&
         ConfirmedWord(unit, order_word::kKinds) == 0;
}

// A pooled unit escorts the region's command unit.
void EscortCommandUnit(OperationsPass& pass, const CUnitList& unit) {
  const int32_t commandUnit = static_cast<int32_t>(pass.region.commandUnitId);
  pass.Post(command_code::kSetSecondaryTargetUnit, 0, static_cast<int32_t>(unit.rec.id), commandUnit);
  pass.Post(command_code::kSetOrderByte43, 0, static_cast<int32_t>(unit.rec.id), kHighestOrderByte43);
  pass.Post(command_code::kAddOrderFlags, 0, static_cast<int32_t>(unit.rec.id), 0,
            static_cast<int32_t>(kEscortOrderFlags));
}

// Once per unit: a carrier large enough sets out with, or joins, the command unit.
void SetCarrierEscort(OperationsPass& pass, const CUnitList& unit) {
  if (!pass.ai.standingOrderUnits.insert(unit.rec.id).second) return;
  const UnitType& type = *unit.type;
  if ((type.classIndex != kCarrierClass && type.category != kSubmarineCategory) || type.capacity <= kLargeCarrier)
    return;
  int cap = type.byte13;
  if (((type.typeFlags & kFixedScaleType) != 0 && type.category == kSubmarineCategory) ||
      type.classIndex == kFourthBranchClass || type.category != 0)
    cap /= 4;
  if (cap <= kSmallestEscortedCarrier) return;
  const uint32_t deployment = WorkingWord(unit, order_word::kDeployment);
  const int32_t id = static_cast<int32_t>(unit.rec.id);
  if ((deployment & order_word15::kReserve) == 0) {
    if (WorkingWord(unit, order_word::kOrderType) == 0 && ConfirmedWord(unit, order_word::kExtraFlags) == 0 &&
        ConfirmedWord(unit, order_word::kKinds) == 0)
      pass.Post(command_code::kAddOrderFlags, 0, id, kEscortOrderKind, static_cast<int32_t>(kEscortOrderFlags));
  } else if ((deployment & order_word15::kUnderRepair) == 0) {
    pass.Post(command_code::kSetSecondaryTargetUnit, 0, id, static_cast<int32_t>(pass.region.commandUnitId));
    pass.Post(command_code::kAddOrderFlags, 0, id, 0, static_cast<int32_t>(kEscortOrderFlags));
  }
}

// The base for a new unit of the branch, looked up once per pass (the pass's posts change nothing the
// search reads before they are confirmed).
CUnitList* BaseForBranch(OperationsPass& pass, int branch) {
  auto& cached = pass.basesByBranch[static_cast<size_t>(branch)];
  if (!cached) cached = FindBestUnitForTask(pass.world, pass.slot, branch);
  return *cached;
}

int UpgradeType(const OperationsPass& pass, const UnitType& type) {
  const int successor = type.successorType;
  return successor != 0 && pass.region.IsUnitTypeAvailable(pass.world, successor) ? successor : 0;
}

// In peace time an idle unit is now and then retired for its upgrade, built at the best base.
void Upgrade(OperationsPass& pass, const CUnitList& unit) {
  const CRegion& region = pass.region;
  if (pass.working.warSet.Any() || (pass.now + unit.rec.id) % kUpgradeRhythm != 0) return;
  for (const float removed : region.unitsRemoved)
    if (removed != 0.0f) return;
  const bool carried =
      unit.rec.carrier != 0 && (WorkingWord(unit, order_word::kDeployment) & order_word15::kUnderRepair) == 0;
  if (!Idle(unit) && !carried) return;
  const UnitType& type = *unit.type;
  const int next = UpgradeType(pass, type);
  if (next == 0 && (region.unitsInServiceFirst[0] + region.unitsInServiceSecond[0] < kLargeGroundForce ||
                    type.group != 0 || (type.typeFlags & kKeptTypes) != 0))
    return;
  pass.Post(command_code::kAddOrderFlags, 0, static_cast<int32_t>(unit.rec.id), kRetireOrderKind,
            static_cast<int32_t>(kRetireOrderFlags));
  if (next == 0) return;
  UnitChoiceQuery query;
  query.classOrBranch = type.classIndex;
  query.quality = 1.0f;
  query.firstFlag = true;
  query.secondFlag = true;
  query.thirdFlag = (type.typeFlags & kThirdChoiceFlag) != 0;
  const int chosen = ChooseUnitType(pass.world, pass.region, query);
  if (chosen == 0) return;
  const CUnitList* base = BaseForBranch(pass, BranchOfType(type));
  if (base == nullptr) return;
  const UnitType& built = pass.world.unitTypes[static_cast<size_t>(chosen)];
  pass.Post(command_code::kCreateUnit, base->Position(), chosen,
            std::bit_cast<int32_t>(UnitTypeClassScale(pass.world, built)), 0);
}

}  // namespace

void GiveStandingOrders(OperationsPass& pass, CUnitList& unit) {
  const CRegion& region = pass.region;
  const bool human = region.LoadStatus() == region_status::kActiveHuman;
  const UnitType& type = *unit.type;
  if ((type.typeFlags & kPooledType) != 0) {
    if (!human && (type.typeFlags2 & kEscortTypes) != 0 && unit.rec.carrier == 0 && HasCommandUnit(region))
      EscortCommandUnit(pass, unit);
    return;
  }
  if (!human && (region.regionFlags & region_flags::kNeutralToBlocs) != 0 && HasCommandUnit(region) &&
      unit.rec.carrier == 0)
    SetCarrierEscort(pass, unit);
  if (human && (pass.defenceOrders & kPlanningOrders) == 0) return;
  Upgrade(pass, unit);
}

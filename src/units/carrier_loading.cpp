#include "units/carrier_loading.h"

#include "units/free_unit_turn_state.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_stack_values.h"
#include "units/unit_transfer.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kAirborne = 0x100;         // unit flag
constexpr uint32_t kHoldsAim = 0x8000;        // order word 11
constexpr uint32_t kBoarding = 0x10000000;    // order word 11
constexpr uint32_t kSentAhead = 0x4000000;    // order word 12
constexpr uint32_t kNoLoading = 0x10000;      // order word 13: load only by the loading mask
constexpr uint8_t kMaskGiven = 0x80;          // order byte 3: the low six bits are the loading mask
constexpr int kAircraftCategory = 1;
constexpr int kWaitingKind = 5;

// The carrier's loading mask from its order byte 3; nullopt when it loads nothing.
std::optional<uint32_t> LoadingMask(const UnitOrders& orders) {
  const uint8_t byte3 = OrderByte(orders, kOrderByte3);
  const bool maskOnly = (orders.word[w::kWord13] & kNoLoading) != 0;
  if ((byte3 & kMaskGiven) == 0) {
    if (maskOnly) return std::nullopt;
    return 0u;
  }
  if ((byte3 & 0x3F) == 0) return std::nullopt;
  uint32_t mask = 0;
  if ((byte3 & 0x4) != 0) mask |= 9;
  if ((byte3 & 0x1) != 0) mask |= 10;
  if ((byte3 & 0x10) != 0) mask |= 4;
  mask |= byte3 & 0x20;
  if (maskOnly && mask == 0) return std::nullopt;
  return mask;
}

// Whether the carrier may load now: a transport type with room, on a hex where it may stay and that
// has supply; an aircraft carrier only as a flying carrier not holding its aim and on station.
bool MayLoad(const FreeTurnState& turn) {
  const CUnitList& carrier = turn.unit;
  const UnitRecord& rec = carrier.rec;
  if (carrier.type == nullptr || TransportRoomPerElement(*carrier.type) <= 0 || !turn.mayStay || turn.supplyLevel <= 0)
    return false;
  if (rec.branch != kAirBranch) return true;
  return rec.category == kAircraftCategory && (rec.confirmedOrders.word[w::kKinds] & kHoldsAim) == 0 &&
         (rec.flags & kAirborne) == 0 &&
         (carrier.type->group != kCirclingGroup || (rec.flags & unit_flags::kOnCarrier) != 0);
}

bool Fits(const CUnitList& carrier, const CUnitList& waiting, uint32_t mask, uint8_t classBit, int freeRoom) {
  const UnitRecord& rec = waiting.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  if (!waiting.IsLive() || waiting.IsHeldBack() || waiting.IsStructure() || waiting.type == nullptr) return false;
  if (!InReserve(rec) || rec.owner != carrier.rec.owner) return false;
  if (rec.category != kWaitingKind && (rec.flags & unit_flags::kCarried) == 0) return false;
  if (mask == 0 && (orders.word[w::kKinds] & kBoarding) == 0) return false;
  if (rec.strength < 1.0f) return false;
  if ((BoardMask(*waiting.type) & classBit) == 0) return false;
  if (CarrySize(*waiting.type) > freeRoom) return false;
  const uint32_t named = orders.word[w::kSecondUnit];
  if (named != 0 && named != carrier.rec.storedIdentity) return false;
  if (mask != 0 && (LoadingKinds(*waiting.type) & mask) == 0 && named != carrier.rec.storedIdentity) return false;
  return true;
}

}  // namespace

void LoadWaitingUnits(FreeTurnState& turn) {
  if (LoadingDue(turn.unit.rec) && MayLoad(turn)) LoadOneWaitingUnit(turn.world, turn.unit);
}

bool LoadingDue(UnitRecord& rec) {
  if ((rec.flags & unit_flags::kLoadRequest) == 0 && rec.longCountdown != 0) return false;
  ClearUnitFlags(rec.flags, unit_flags::kLoadRequest);
  return true;
}

bool LoadOneWaitingUnit(CWorld& world, CUnitList& carrier) {
  UnitRecord& rec = carrier.rec;
  if (carrier.type == nullptr) return false;
  // A carrier that is itself carried counts no room in use.
  const float used = rec.carrier != 0 ? 0.0f : StackCarryLoad(world, carrier);
  const float room = static_cast<float>(TransportRoomPerElement(*carrier.type)) * rec.strength;
  if (room <= used) return false;
  const std::optional<uint32_t> mask = LoadingMask(rec.confirmedOrders);
  if (!mask) return false;
  // The room left is truncated: a part of one slot takes no element.
  const int freeRoom = std::min(TransportCapacity(*carrier.type), static_cast<int>(room - used));
  if (freeRoom <= 0) return false;
  const uint8_t classBit = CarrierBoardBit(carrier);
  UnitScheduleList* waiting = world.schedules.List(kUndeployedTable, rec.owner, kWaitingKind);
  if (waiting == nullptr) return false;
  for (uint32_t index = 1; index < waiting->Count(); ++index) {
    CUnitList* candidate = waiting->Entry(index)->unit;
    if (candidate == nullptr || !Fits(carrier, *candidate, *mask, classBit, freeRoom)) continue;
    UnitOrders& orders = candidate->rec.confirmedOrders;
    if (OrderByte43(orders) == 0) SetOrderByte43Value(orders, 1);
    TransferWithTargetUnit(world, *candidate, &carrier, false);
    if ((candidate->rec.flags & unit_flags::kCarried) != 0 && (orders.word[w::kKinds] & kBoarding) == 0 &&
        (orders.word[w::kExtraFlags] & order_word1::kForcedBoarding) == 0) {
      ClearOrderBits(orders, w::kMask, kSentAhead);
      StoreOrderWord(orders, w::kSecondUnit, 0);
      SetOrderByte43Value(orders, 0);
      RefreshWorkingOrders(world, *candidate);
    }
    SetUnitFlags(rec.flags, unit_flags::kLoadRequest);
    ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
    return true;
  }
  return false;
}

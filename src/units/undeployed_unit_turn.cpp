#include "units/undeployed_unit_turn.h"

#include <iterator>
#include <optional>

#include "units/deploy_from_reserve.h"
#include "units/strike_services.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_disband.h"
#include "units/unit_order_setters.h"
#include "units/unit_removal.h"
#include "units/unit_replenishment.h"
#include "units/unit_transfer.h"
#include "world/command_clock.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kDisbandOrder = 0x18000000;  // word 1: disband (sold with the 0x10000000 bit)
constexpr uint32_t kSellOrder = 0x10000000;
constexpr uint32_t kBoardOrder = 0x80000000;    // word 1: board the carrier now
constexpr uint32_t kBoardingKind = 0x10000000;  // word 11: a boarding order is on
constexpr uint32_t kDeployFlag = 0x4000000;     // word 12: flagged for deployment (or asked to board)
constexpr uint32_t kBoardingAsked = 0x2000;     // word 13
constexpr uint32_t kNeverFlagged = 0x40000000;  // word 13
constexpr uint32_t kDeploying = 0x400000;       // flags
constexpr uint32_t kDroppedFlags = 0x230000 | unit_flags::kFullySupplied;
constexpr uint32_t kNoAutomaticBoarding = 0x70000;  // typeFlags2
constexpr uint32_t kLandsAnywhere = 1u << 22;       // typeFlags
constexpr uint32_t kSharedDeployment = 0x4000;      // owner's sharing policy
constexpr int kReadyEvent = 220;
constexpr int kReadinessSetting = 3;
constexpr int kReadinessPerSetting = 30;
constexpr int kTempoDays = 20;
constexpr int kChanceDays = 100;
constexpr uint32_t kFlaggingDelay = 5;  // ticks after the tick window
constexpr float kPoorQuality = 0.5f;
constexpr float kBoardingStrength = 1.0f;
constexpr uint8_t kAttachedRest = 6;
constexpr uint8_t kUndeployedRest = 18;
constexpr int32_t kAttachedIdle = 254;
constexpr int32_t kUndeployedIdle = 72;
constexpr uint8_t kAnyCount = 255;

bool DisbandOrdered(const UnitOrders& orders) { return (LoadOrderWord(orders, w::kExtraFlags) & kDisbandOrder) != 0; }

bool StillInReserve(const CUnitList& unit) {
  return unit.IsLive() && (LoadOrderWord(unit.rec.confirmedOrders, w::kDeployment) & order_word15::kReserve) != 0;
}

// A carrier that can take the unit: alive, on the map and not carried itself.
bool CanTakeOnBoard(const CUnitList& carrier) {
  return carrier.IsLive() && carrier.rec.carrier == 0 &&
         (LoadOrderWord(carrier.rec.confirmedOrders, w::kDeployment) & order_word15::kReserve) == 0;
}

// The boarding step toward the unit's carrier (the unit named by its second target word). An
// attached unit below one element's strength is spent instead. Without a carrier that can take it,
// the boarding order ends. True when a boarding step ran.
bool BoardCarrier(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const bool attached = (rec.flags & unit_flags::kCarried) != 0;
  const uint32_t named = LoadOrderWord(orders, w::kSecondUnit);
  CUnitList* carrier = named != 0 ? world.UnitByIdentity(named) : nullptr;
  if (carrier == &unit || (attached && OrderByte43(orders) == 0)) carrier = nullptr;
  if (attached && rec.strength < kBoardingStrength) {
    rec.strength = 0.0f;
    return false;
  }
  if (carrier == nullptr || !CanTakeOnBoard(*carrier)) {
    ClearOrderBits(orders, w::kKinds, kBoardingKind);
    RefreshWorkingOrders(world, unit);
    return false;
  }
  // A unit already aboard that carrier has nothing more to board.
  if (rec.carrier != carrier->rec.storedIdentity) TransferWithTargetUnit(world, unit, carrier, false);
  return true;
}

// A unit asked to board whatever carrier loads it next (the carriers' loading looks for such units).
void AskToBoard(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (owner == nullptr || owner->status == region_status::kActiveHuman) return;
  if ((LoadOrderWord(orders, w::kWord13) & kBoardingAsked) != 0 && (LoadOrderWord(orders, w::kMask) & kDeployFlag) != 0)
    return;
  if (unit.type == nullptr || (unit.type->typeFlags2 & kNoAutomaticBoarding) != 0) return;
  SetOrderBits(orders, w::kMask, kDeployFlag);
  SetOrderBits(orders, w::kWord13, kBoardingAsked);
  SetOrderBits(orders, w::kKinds, kBoardingKind);
  SetOrderByte43Value(orders, kAnyCount);
  StoreOrderWord(orders, w::kSecondUnit, 0);
  rec.orderStamp = LoadCurrentTick(world);
  rec.waitCount = 0;
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  RefreshWorkingOrders(world, unit);
}

// The supply level of the unit's hex: its coverage less 1 (none off the map).
int SupplyLevel(CWorld& world, const CUnitList& unit) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  return cell ? static_cast<int>(world.map.Cell(*cell)->LoadCoverage()) - 1 : -1;
}

// A small transport ordered to board keeps none of its orders.
void DropOrders(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  CancelOrdersBySimulation(world, unit);
  ClearUnitFlags(rec.flags, kDroppedFlags);
  rec.actionStep = 0;
  rec.waitCount = 0;
  ClearUnitFlags(rec.moveFlags, move_flags::k10000);
}

// A fully supplied reserve unit: flagged for deployment when ordered to deploy once ready or picked
// by the flagging rules, and deployed when flagged.
void FlagForDeployment(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  CRegion* owner = world.PlayerRegion(rec.owner);
  if ((LoadOrderWord(orders, w::kKinds) & order_word11::kDeployOnReady) != 0) {
    if (owner != nullptr) owner->RaiseEvent(world, rec.owner, kReadyEvent, nullptr, rec.id, 0, 0, 0, 0, false);
    SetOrderBits(orders, w::kMask, kDeployFlag);
    SetOrderBits(rec.workingOrders, w::kMask, kDeployFlag);
  }
  if ((LoadOrderWord(orders, w::kMask) & kDeployFlag) != 0) {
    SetUnitFlags(rec.flags, kDeploying);
    DeployFromReserve(world, unit, true);
    return;
  }
  if ((LoadOrderWord(orders, w::kWord13) & kNeverFlagged) != 0 ||
      LoadCurrentTick(world) <= world.gameState.tickWindow + kFlaggingDelay)
    return;
  if (PicksForDeployment(world, unit)) {
    SetOrderBits(orders, w::kMask, kDeployFlag);
    SetOrderBits(rec.workingOrders, w::kMask, kDeployFlag);
  }
}

}  // namespace

bool PicksForDeployment(CWorld& world, const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (owner == nullptr || unit.type == nullptr) return false;
  const int readiness = (rec.branch < std::size(owner->branchReadiness) ? owner->branchReadiness[rec.branch] : 0) +
                        kReadinessPerSetting * static_cast<int>(OrderSetting(rec.confirmedOrders, kReadinessSetting));
  // The day's draw: the sum wraps as an unsigned word.
  const uint32_t draw = rec.id + world.gameState.currentDay;
  if (readiness > kTempoReadiness && owner->tempoLevel > 1 &&
      draw % kTempoDays <= static_cast<uint32_t>(owner->tempoLevel))
    return true;
  if (readiness > kPoorUnitReadiness && rec.qualityFactors[0] < kPoorQuality && draw % kChanceDays == 1 &&
      unit.type->group != 0)
    return true;
  return (owner->confirmed.sharingFlags & kSharedDeployment) != 0 &&
         ((unit.type->typeFlags & kLandsAnywhere) != 0 || rec.branch == 2);
}

std::optional<int32_t> RunAttachedUndeployedUnitTurn(CWorld& world, CUnitList& unit, bool wasUnchanged) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (rec.strength > 0.0f) {
    if (DisbandOrdered(orders)) {
      Disband(world, unit, (LoadOrderWord(orders, w::kExtraFlags) & kSellOrder) != 0);
      return std::nullopt;
    }
    if ((LoadOrderWord(orders, w::kExtraFlags) & kBoardOrder) != 0) {
      if (BoardCarrier(world, unit) && (LoadOrderWord(orders, w::kExtraFlags) & kBoardOrder) != 0) return std::nullopt;
    } else if ((LoadOrderWord(orders, w::kKinds) & kBoardingKind) != 0) {
      const CUnitList* carrier = world.UnitByIdentity(LoadOrderWord(orders, w::kSecondUnit));
      if (carrier != nullptr && carrier->type != nullptr && carrier->type->byte13 != 0) BoardCarrier(world, unit);
    }
    AskToBoard(world, unit);
  }
  if (rec.midCountdown == 0) rec.midCountdown = kAttachedRest;
  const bool idle = wasUnchanged && (rec.flags & unit_flags::kUnchanged) != 0 && LoadOrderWord(orders, w::kKinds) == 0;
  return (idle ? kAttachedIdle : rec.midCountdown) - 1;
}

std::optional<int32_t> RunUndeployedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (DisbandOrdered(orders)) {
    Disband(world, unit, (LoadOrderWord(orders, w::kExtraFlags) & kSellOrder) != 0);
    return std::nullopt;
  }
  if (rec.typeNumber == kEmbarkationTransport) {
    RemoveUnitFromGame(world, unit, true);
    return std::nullopt;
  }
  if ((LoadOrderWord(orders, w::kExtraFlags) & kBoardOrder) != 0 && unit.type != nullptr) {
    if (TransportCapacity(*unit.type) >= kDeployingTransportCapacity) {
      DeployFromReserve(world, unit, true);
      if (unit.IsLive()) BoardCarrier(world, unit);
    } else {
      DropOrders(world, unit);
    }
  }
  // A unit that left the reserve takes its turns on the map from now on.
  if (StillInReserve(unit)) {
    if ((rec.flags & unit_flags::kFullySupplied) != 0)
      FlagForDeployment(world, unit);
    else if (SupplyLevel(world, unit) >= 1)
      ReplenishUndeployedUnit(world, unit, elapsed);
  }
  if (rec.longCountdown == 0) rec.longCountdown = kUndeployedRest;
  const bool idle = wasUnchanged && (rec.flags & unit_flags::kUnchanged) != 0 && LoadOrderWord(orders, w::kKinds) == 0;
  return (idle ? kUndeployedIdle : rec.longCountdown) - 1;
}

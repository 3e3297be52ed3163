#include "units/carried_unit_turn.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "units/engagement_rules.h"
#include "units/hex_move_cost.h"
#include "units/next_step_plan.h"
#include "units/ranged_target_search.h"
#include "units/strike_services.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "units/unit_landing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_stack_release.h"
#include "units/unit_stay_rules.h"
#include "world/command_clock.h"
#include "world/game_state.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_path.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kReleaseToReserve = 0x4000000;   // order word 11 (attached): go back to the reserve
constexpr uint32_t kLeaveCarrier = 0x4000000;       // order word 11 (carried): leave the carrier now
constexpr uint32_t kSecondHexOrders = 0x18;         // order word 11: an order on the second hex (word 6)
constexpr uint32_t kDirectStrike = 0x200;           // order word 11
constexpr uint32_t kCarrierLaunching = 0x8000;      // order word 11 of the carrier
constexpr uint32_t kMissionMode = 0x2000;           // order word 13
constexpr uint32_t kHoldsFire = 0x800;              // order word 13 of the carrier
constexpr uint32_t kKeepsTarget = 0x2FF00;          // order word 11: target kinds that keep the target
constexpr uint32_t kOffMapFlag = 0x80000000u;       // order word 1: cleared when the carrier is off the map
constexpr uint32_t kSingleShotTypes = 0x60000;      // typeFlags2: launched one element at a time
constexpr uint32_t kLeaveTypes = 0x10000;           // typeFlags2: launched only when leave is given
constexpr uint32_t kSharingSingleShots = 0x2;       // sharingFlags: single-shot types may launch
constexpr uint32_t kSharingLeave = 0x4;             // sharingFlags: leave is given
constexpr uint32_t kSharingPassage = 0x20;          // sharingFlags: access sets apply
constexpr uint32_t kReleaseAnywhere = 0x1000000;    // carrier flag: its pool may be released anywhere
constexpr uint32_t kCarrierNoBase = 0x100;          // carrier flag
constexpr uint32_t kNeedsHarbour = 0x10000000;      // typeFlags of a ship: lands troops only at a harbour
constexpr uint32_t kHarbour = 0x8;                  // typeFlags2: a harbour
constexpr uint32_t kLandsFromAir = 0x20000;         // typeFlags: may be set down by a circling carrier
constexpr uint32_t kAmphibious = 1u << 22;          // typeFlags
constexpr uint32_t kHeadingForCarrier = 0x1000000;  // unit flag: its base is a carrier (order word 8)
constexpr uint8_t kCityCell = 0x40;                 // HexCell byte 7
constexpr int32_t kFirstCandidate = 254;
constexpr int32_t kMissionRest = 240;
constexpr int32_t kAfterChange = 35;
constexpr int32_t kShortestTurnaround = 12;
constexpr int32_t kShortestRest = 3;
constexpr int32_t kStepClock = 3;
constexpr int32_t kIdleCarried = 72;
constexpr int32_t kWaitingCarried = 18;
constexpr float kRecoveryDivisor = 150.0f;

// The regions whose units land in fixed zones when their carrier is off the map: region id, and the
// zone for an odd and an even unit id.
struct LandingZones {
  uint16_t regionId;
  uint32_t oddZone;
  uint32_t evenZone;
};
constexpr std::array<LandingZones, 2> kLandingZones = {{
    {889, PackHexPosition(20, 200), PackHexPosition(570, 110)},
    {2989, PackHexPosition(1750, 200), PackHexPosition(670, 110)},
}};

// The hex lets the carrier's owner release its pool there: its own, a fourth-branch carrier's, or a
// foreign hex the owner's passage rules open to the carrier's branch.
bool HexUsableForRelease(CWorld& world, const CUnitList& carrier, const HexCell& cell) {
  const int holder = cell.LoadOwner();
  if (holder == carrier.rec.owner || carrier.rec.branch == kFourthBranch) return true;
  const CRegion* owner = world.PlayerRegion(carrier.rec.owner);
  if (owner == nullptr || (owner->confirmed.sharingFlags & kSharingPassage) == 0) return false;
  return owner->EntrySet(carrier.rec.branch, nullptr).Has(holder);
}

// The attached unit's release to its owner's reserve, when its carrier stands where that is allowed.
void ReleaseAttached(CWorld& world, CUnitList& unit, CUnitList& carrier) {
  ClearUnitFlags(unit.rec.flags, unit_flags::kUnchanged);
  if (carrier.rec.branch == kAirBranch && !IsBaseCapable(carrier)) return;
  bool allowed = carrier.Position() == 0;
  if (!allowed) {
    const HexCell* cell = world.map.CellAt(carrier.Position());
    allowed = cell != nullptr && HexUsableForRelease(world, carrier, *cell) && cell->LoadCoverage() != 0;
  }
  if (!allowed) allowed = (carrier.rec.flags & kReleaseAnywhere) != 0;
  if (allowed) ReturnAttachedToReserve(world, carrier, unit);
}

// The simulation's own cancel of the unit's target order on the confirmed side.
void DropTargetOrder(CWorld& world, CUnitList& unit) {
  ChangeToNoTarget(unit, true);
  RefreshWorkingOrders(world, unit);
}

// The count of elements a launch of the unit may take: one for a single-shot type, else one plus a
// quarter of the carrier's strength.
int LaunchCount(const CUnitList& carrier, bool singleShot) {
  return singleShot ? 1 : 1 + static_cast<int>(carrier.rec.strength / 4.0f);
}

// The launch of a ready pool at the most rewarding enemy within reach of its carrier's hex; without
// one, a target order of its own that no target kind keeps is dropped. Returns the elements launched.
int LaunchAtBestTarget(CWorld& world, CUnitList& unit, CUnitList& carrier) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  CUnitList* target =
      RangedTarget(world, unit, ReachOf(world, unit), carrier.Position(), ProgramEngagementRules().score);
  if (target == nullptr) {
    if ((orders.word[w::kKinds] & kKeepsTarget) == 0 &&
        (orders.word[w::kTargetUnit] != 0 || orders.word[w::kTargetHex] != 0))
      DropTargetOrder(world, unit);
    return 0;
  }
  if (orders.word[w::kTargetUnit] != target->rec.storedIdentity) {
    StoreOrderWord(orders, w::kTargetUnit, target->rec.storedIdentity);
    StoreOrderWord(orders, w::kTargetHex, target->Position());
  }
  return UpdateCarried(world, unit, LaunchCount(carrier, false));
}

// Aircraft of the pool's type and owner at rest on its carrier's hex rejoin the pool: the waves
// that landed back on the carrier, and those left there without orders (a wave whose target went out
// of reach before it set out). Their elements go back into the pool and they leave the game
// (quietly: nothing was lost), so that between launches a carrier's aircraft are its pool again
// rather than a crowd of based or idle units.
void TakeBackLandedWaves(CWorld& world, CUnitList& pool, CUnitList& carrier) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(carrier.Position());
  if (!cell) return;
  std::vector<CUnitList*> landed;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    const UnitRecord& wave = other.rec;
    const UnitOrders& orders = wave.confirmedOrders;
    const bool landedHere = (wave.flags & unit_flags::kOnCarrier) != 0 && (wave.flags & kHeadingForCarrier) != 0 &&
                            orders.word[w::kSecondUnit] == carrier.rec.storedIdentity;
    const bool idleHere = orders.word[w::kKinds] == 0 && orders.word[w::kDestination] == 0 &&
                          orders.word[w::kExtraFlags] == 0 && (wave.flags & unit_flags::kOnCarrier) == 0;
    if (&other != &pool && other.IsLive() && wave.carrier == 0 && !InReserve(wave) && wave.owner == pool.rec.owner &&
        wave.typeNumber == pool.rec.typeNumber && (landedHere || idleHere))
      landed.push_back(&other);
    return true;
  });
  if (landed.empty()) return;
  for (CUnitList* wave : landed) {
    pool.rec.strength += wave->rec.strength;
    if ((wave->rec.flags & unit_flags::kOnCarrier) != 0 && carrier.rec.basedCount > 0) --carrier.rec.basedCount;
    RemoveUnitFromGame(world, *wave, true);
  }
  pool.RecomputeCombatValues();
  ClearUnitFlags(pool.rec.flags, unit_flags::kUnchanged);
}

// The attached unit's turn; returns the candidate delay.
int32_t AttachedTurn(CWorld& world, CUnitList& unit, CUnitList& carrier, int elapsed) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  TakeBackLandedWaves(world, unit, carrier);
  int32_t c = kFirstCandidate;
  // A release that is not allowed where the carrier stands is tried again at every turn, which
  // then rests as after any change (34 ticks).
  if ((orders.word[w::kKinds] & kReleaseToReserve) != 0) {
    ReleaseAttached(world, unit, carrier);
    return kAfterChange;
  }
  const uint32_t flags2 = unit.type != nullptr ? unit.type->typeFlags2 : 0;
  const bool singleShot = (flags2 & kSingleShotTypes) != 0;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  const uint32_t sharing = owner != nullptr ? owner->confirmed.sharingFlags : 0;
  if ((orders.word[w::kWord13] & kMissionMode) == 0) return c;
  if (singleShot && (sharing & kSharingSingleShots) == 0) return c;
  if ((flags2 & kLeaveTypes) != 0 && (sharing & kSharingLeave) == 0) return c;
  c = kMissionRest;
  int launched = 0;
  const bool direct = (orders.word[w::kKinds] & kDirectStrike) != 0;
  if (direct) {
    launched = UpdateCarried(world, unit, LaunchCount(carrier, singleShot));
    if (launched != 0 && singleShot) DropTargetOrder(world, unit);
  }
  if (launched == 0 && !singleShot && (flags2 & kLeaveTypes) == 0) {
    uint8_t& waited = ReadyTicks(rec);
    waited = static_cast<uint8_t>(std::min<int>(waited + elapsed, kReadyTicksCap));
    bool ready = true;
    if (!direct) {
      const int32_t turnaround = AttachedTurnaround(world, carrier);
      if (waited <= turnaround && waited != kReadyTicksCap) {
        c = std::max(turnaround - waited, kShortestRest);
        ready = false;
      }
    }
    if (ready) {
      waited = 0;
      if ((carrier.rec.confirmedOrders.word[w::kWord13] & kHoldsFire) == 0)
        launched = LaunchAtBestTarget(world, unit, carrier);
    }
  }
  if (launched != 0) ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  if ((rec.flags & unit_flags::kUnchanged) == 0 && rec.stepCountdown == 0 && rec.outstandingChanges == 0)
    CopyOrders(rec.workingOrders, orders);
  if (rec.stepCountdown == 0) rec.stepCountdown = kStepClock;
  if ((rec.flags & unit_flags::kUnchanged) == 0) c = kAfterChange;
  return c;
}

// A harbour stands on the hex.
bool HarbourOn(CWorld& world, uint32_t hex) { return ServingUnitOn(world, hex, 0, kHarbour); }

// A ship may put the unit ashore on `hex` beside it: no harbour is needed, or one stands there.
bool ShoreReachable(CWorld& world, const CUnitList& carrier, uint32_t hex) {
  if (HexStepDistance(world.map, carrier.Position(), hex) != 1) return false;
  return carrier.type == nullptr || (carrier.type->typeFlags & kNeedsHarbour) == 0 || HarbourOn(world, hex);
}

// Whether the carrier has reached the hex where the unit is to leave it (or the end of a route that
// leads elsewhere): the unit is then set to leave, and a circling carrier turns home.
void TestArrival(CWorld& world, CUnitList& unit, CUnitList& carrier) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  const uint32_t second = orders.word[w::kSecondHex];
  const bool ship = carrier.rec.branch == kNavalBranch;
  int leaveCase = 0;
  if (carrier.Position() == second) {
    leaveCase = 1;
  } else if (ship && second != 0 && ShoreReachable(world, carrier, second)) {
    leaveCase = 2;
  } else if (carrier.paths[0] != nullptr && carrier.paths[0]->head.goal != 0 && carrier.paths[0]->head.goal != second) {
    const uint32_t goal = carrier.paths[0]->head.goal;
    if (carrier.Position() == goal || (ship && ShoreReachable(world, carrier, goal))) leaveCase = 3;
  }
  if (leaveCase != 0) {
    SetOrderBits(orders, w::kKinds, kLeaveCarrier);
    const uint32_t destination = carrier.rec.confirmedOrders.word[w::kDestination];
    if (carrier.type != nullptr && carrier.type->group == kCirclingGroup &&
        (leaveCase == 3 || destination == 0 || destination == carrier.Position()))
      PlanNextStep(world, carrier, false, false, kAnyRelation);
  }
  ClearUnitFlags(unit.rec.flags, unit_flags::kUnchanged);
}

// A neighbour of the ship's hex where the unit may go ashore: land or a city, of an owner in the
// entry set, with a harbour when the ship needs one. 0 for none.
uint32_t ShoreBeside(CWorld& world, const CUnitList& carrier, const RegionSet* entry, bool needsHarbour) {
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t hex = world.map.Neighbour(carrier.Position(), direction);
    const HexCell* cell = world.map.CellAt(hex);
    if (cell == nullptr) continue;
    const bool land = !IsWaterCell(world, *cell) || (cell->LoadCellFlags() & kCityCell) != 0;
    if (!land || (entry != nullptr && !entry->Has(cell->LoadOwner()))) continue;
    if (needsHarbour && !HarbourOn(world, hex)) continue;
    return hex;
  }
  return 0;
}

// The landing hex of a unit whose carrier is off the map; nothing when the unit is to be removed.
std::optional<uint32_t> OffMapLanding(CWorld& world, CUnitList& unit, const RegionSet* entry) {
  UnitRecord& rec = unit.rec;
  ClearOrderBits(rec.confirmedOrders, w::kExtraFlags, kOffMapFlag);
  const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
  if (base != 0 && unit.type != nullptr) {
    const HexCell* cell = world.map.CellAt(base);
    const bool amphibious = (unit.type->typeFlags & kAmphibious) != 0;
    if (cell != nullptr && HexMoveCost(world, base, unit.type->group, amphibious) != 0 &&
        (entry == nullptr || entry->Has(cell->LoadOwner())))
      return base;
  }
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (rec.branch != kNavalBranch) {
    const uint32_t capital =
        owner != nullptr ? PackHexPosition(owner->confirmed.capitalX, owner->confirmed.capitalY) : 0;
    if (capital == 0) return std::nullopt;
    return capital;
  }
  for (const LandingZones& zones : kLandingZones) {
    if (owner == nullptr || owner->regionId != zones.regionId) continue;
    const uint32_t hex = OffMapLandingHex(zones.oddZone, zones.evenZone, LoadCurrentTick(world), rec.id);
    const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
    if (!cell) return 0u;
    return PackHexPosition(static_cast<int>(*cell % world.map.Width()), static_cast<int>(*cell / world.map.Width()));
  }
  return 0u;
}

// The carried unit leaves its carrier when a landing hex is accepted. Returns true when the turn
// ends here without a delay (the unit was set down or removed).
bool LeaveCarrier(CWorld& world, CUnitList& unit, CUnitList& carrier) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  RegionSet entrySet;
  const RegionSet* entry = nullptr;
  CRegion* owner = world.PlayerRegion(rec.owner);
  if ((rec.flags & unit_flags::kCarried) == 0 && rec.branch <= kNavalBranch && owner != nullptr) {
    entrySet = owner->EntrySet(rec.branch, nullptr);
    entrySet.Add(rec.owner);
    entry = &entrySet;
  }
  const bool ship = carrier.rec.branch == kNavalBranch;
  const bool needsHarbour = ship && carrier.type != nullptr && (carrier.type->typeFlags & kNeedsHarbour) != 0;
  uint32_t landing = 0;
  bool besideShip = false;
  if (carrier.Position() == 0) {
    const std::optional<uint32_t> off = OffMapLanding(world, unit, entry);
    if (!off) {
      RemoveUnitFromGame(world, unit, true);
      return true;
    }
    landing = *off;
  } else if (!ship) {
    landing = carrier.Position();
  } else {
    const uint32_t second = orders.word[w::kSecondHex];
    const uint32_t goal = carrier.paths[0] != nullptr ? carrier.paths[0]->head.goal : 0;
    if (second != 0 && (goal == 0 || goal == second)) {
      const bool adjacent = HexStepDistance(world.map, carrier.Position(), second) == 1;
      if (adjacent && (!needsHarbour || HarbourOn(world, second))) landing = second;
    } else {
      landing = ShoreBeside(world, carrier, entry, needsHarbour);
    }
    besideShip = landing != 0;
  }
  // No hex (0,0 stands for none) leaves the unit aboard with its leave order.
  const HexCell* cell = world.map.CellAt(landing);
  const bool amphibious = unit.type != nullptr && (unit.type->typeFlags & kAmphibious) != 0;
  bool accepted = cell != nullptr && unit.type != nullptr &&
                  HexMoveCost(world, landing, unit.type->group, amphibious) != 0 &&
                  (entry == nullptr || entry->Has(cell->LoadOwner()));
  if (accepted && !besideShip && carrier.type != nullptr && carrier.type->group == kCirclingGroup)
    accepted = (unit.type->typeFlags & kLandsFromAir) != 0 || IsBaseCapable(carrier);
  if (!accepted) {
    ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
    return false;
  }
  const uint32_t old = orders.word[w::kSecondHex];
  StoreOrderWord(orders, w::kSecondHex, landing);
  DetachFromStack(world, carrier, unit);
  ClearOrderBits(orders, w::kKinds, kLeaveCarrier);
  if (!unit.IsLive()) return true;
  if (old != 0) RedirectToHex(world, unit, old, false, true);
  StoreOrderWord(orders, w::kSecondHex, 0);
  if ((orders.word[w::kKinds] & ~kSecondHexOrders) != 0) {
    ClearOrderBits(orders, w::kKinds, kSecondHexOrders);
    RefreshWorkingOrders(world, unit);
  } else {
    CancelOrdersBySimulation(world, unit);
  }
  return true;
}

// The carried unit recovers from disorder at its step mark.
void Recover(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (rec.stepCountdown != 0) return;
  float& disorder = QualityD(rec);
  if (disorder > 0.0f)
    disorder = std::max(disorder - (QualityA(rec) + QualityB(rec) + QualityC(rec)) / kRecoveryDivisor, 0.0f);
  unit.RecomputeCombatValues();
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
}

// The carried unit's turn; nothing when it ended without a delay. `keep` receives the remembered
// unchanged flag of the end rule.
std::optional<int32_t> CarriedTurn(CWorld& world, CUnitList& unit, CUnitList& carrier, bool wasUnchanged, bool& keep) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & kSecondHexOrders) != 0) TestArrival(world, unit, carrier);
  if ((orders.word[w::kKinds] & kLeaveCarrier) != 0 && LeaveCarrier(world, unit, carrier)) return std::nullopt;
  Recover(unit);
  const bool unchanged = (rec.flags & unit_flags::kUnchanged) != 0;
  if (!unchanged && rec.stepCountdown == 0 && rec.outstandingChanges == 0) CopyOrders(rec.workingOrders, orders);
  keep = wasUnchanged && rec.midCountdown != 0;
  if (rec.stepCountdown == 0) rec.stepCountdown = kStepClock;
  if (keep && unchanged) return orders.word[w::kKinds] == 0 ? kIdleCarried : kWaitingCarried;
  return rec.stepCountdown;
}

}  // namespace

bool IsBaseCapable(const CUnitList& carrier) {
  const UnitRecord& k = carrier.rec;
  if (k.category != 1 || (k.confirmedOrders.word[w::kKinds] & kCarrierLaunching) != 0 ||
      (k.flags & kCarrierNoBase) != 0)
    return false;
  return carrier.type == nullptr || carrier.type->group != kCirclingGroup || (k.flags & unit_flags::kOnCarrier) != 0;
}

int32_t AttachedTurnaround(CWorld& world, const CUnitList& carrier) {
  const int base = IsBaseCapable(carrier) ? 150 : carrier.rec.branch == kAirBranch ? 20 : 60;
  const int rating = carrier.type != nullptr ? TurnaroundRating(*carrier.type) : 0;
  const CRegion* owner = world.PlayerRegion(carrier.rec.owner);
  const float alert = owner != nullptr ? owner->alertLevel : 0.0f;
  const float ticks = static_cast<float>(base - 4 * rating) * (2.0f - QualityE(carrier.rec)) * (2.0f - alert);
  return std::max(static_cast<int32_t>(ticks), kShortestTurnaround);
}

uint32_t OffMapLandingHex(uint32_t oddZone, uint32_t evenZone, uint32_t tick, uint32_t unitId) {
  const uint32_t zone = (unitId & 1) != 0 ? oddZone : evenZone;
  const int32_t v = static_cast<int32_t>((7u * tick + 1u) * unitId);
  return PackHexPosition(HexColumn(zone) + v % 90, HexRow(zone) + v % 120 - 60);
}

std::optional<int32_t> RunCarriedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged) {
  CUnitList* carrier = world.UnitByIdentity(unit.rec.carrier);
  if (carrier == nullptr) return kStepClock - 1;
  bool keep = wasUnchanged;
  int32_t c;
  if ((unit.rec.flags & unit_flags::kCarried) != 0) {
    c = AttachedTurn(world, unit, *carrier, elapsed);
  } else {
    const std::optional<int32_t> candidate = CarriedTurn(world, unit, *carrier, wasUnchanged, keep);
    if (!candidate) return std::nullopt;
    c = *candidate;
  }
  if (!unit.IsLive()) return std::nullopt;
  const bool topSpeed = (LoadClockFlags(world.gameState.clockFlags) & clock_flags::kTopSpeedSinglePlayer) != 0;
  if (c > 0 && keep && (unit.rec.flags & unit_flags::kUnchanged) != 0 && topSpeed) c += kLongSleep;
  return c - 1;
}

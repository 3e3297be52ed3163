// The review of the units bound for a hex whose holder changes: its owner's schedule entries that
// record the hex, in the reserve, on the map and under repair.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/debug_trace.h"
#include "units/capture_context.h"
#include "units/hex_capture.h"
#include "units/unit_change_owner.h"
#include "units/unit_order_setters.h"
#include "units/unit_removal.h"
#include "world/cell_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

enum ScheduleTable { kOnMap = 0, kInReserve = 1, kUnderRepair = 2 };
constexpr int kUnitKinds = 4;                // the kinds of ordinary units (structures are 4 and 5)
constexpr int kWokenReserveLimit = 8;        // reserve units woken in one review
constexpr uint32_t kWaitingFlag = 0x100000;  // main flag: the unit waits for its hex
constexpr uint32_t kReserveBit = 0x1;        // order word 15
constexpr int kBaseHexWord = 4;

bool KindMatches(int kind, int filter) { return filter < 0 || kind == filter || (filter == 2 && kind == 3); }

// The owner's units in one table whose entries record the hex, in list order.
std::vector<CUnitList*> UnitsBoundFor(CWorld& world, int table, int owner, uint32_t position, int filter) {
  std::vector<CUnitList*> units;
  for (int kind = 0; kind < kUnitKinds; ++kind) {
    if (!KindMatches(kind, filter)) continue;
    UnitScheduleList* list = world.schedules.List(table, owner, kind);
    if (list == nullptr) continue;
    for (uint32_t index = 1; index < list->Count(); ++index) {
      const UnitScheduleEntry* entry = list->Entry(index);
      if (entry != nullptr && entry->unit != nullptr && entry->position == position) units.push_back(entry->unit);
    }
  }
  return units;
}

bool Affordable(CWorld& world, const CUnitList& unit) {
  const CRegion* owner = CaptureRegion(world, unit.rec.owner);
  return owner != nullptr && unit.CostValue() <= owner->popMinReserve;
}

// The unit's stocks go to `region` (its owner for -1). With `absorb` (its hex is given up) the unit
// then leaves service: left in it, a reserve unit or one under construction stayed bound for a base
// its region no longer held, where it could neither deploy nor be finished, for the rest of the game.
void HandOver(CWorld& world, CUnitList& unit, int region, bool absorb) {
  CRegion* owner = CaptureRegion(world, unit.rec.owner);
  if (owner == nullptr || CaptureRegion(world, region == -1 ? unit.rec.owner : region) == nullptr || !unit.IsLive() ||
      unit.IsHeldBack())
    return;
  owner->AbsorbUnitStocks(world, unit.rec.id, region);
  if (absorb) RemoveUnitFromGame(world, unit, true);
}

struct ReserveReview {
  CWorld& world;
  bool absorb;
  bool handOver;
  int region;
  int woken = 0;

  void Wake(CUnitList& unit) {
    if (woken < kWokenReserveLimit) {
      ChooseAutomaticOrders(unit, false);
      ChooseAutomaticOrders(unit, true);
      ClearUnitFlags(unit.rec.flags, kWaitingFlag);
    }
    if ((unit.rec.confirmedOrders.word[15] & kReserveBit) == 0) {
      StoreOrderWord(unit.rec.confirmedOrders, kBaseHexWord, 0);
      CancelOrders(world, unit, false);
      CancelOrders(world, unit, true);
    } else if (handOver) {
      HandOver(world, unit, region, absorb);
    } else {
      ++woken;
    }
  }

  void Review(CUnitList& unit) {
    if (Affordable(world, unit)) {
      Wake(unit);
    } else if (handOver) {
      HandOver(world, unit, region, absorb);
    } else if (region > 0) {
      ChangeOwner(world, unit, region, false);
      if (unit.IsLive() && Affordable(world, unit)) Wake(unit);
    }
  }
};

void ClearCentreCounters(CWorld& world, uint32_t cell, int filter) {
  CUnitList* centre = CentreStructure(world, cell);
  if (centre == nullptr) return;
  if (filter < 0) {
    std::fill(std::begin(centre->rec.counters), std::end(centre->rec.counters), uint8_t{0});
  } else if (filter < static_cast<int>(std::size(centre->rec.counters))) {
    centre->rec.counters[filter] = 0;
  }
}

}  // namespace

void ReviewUnitsBoundForHex(CWorld& world, uint32_t cell, bool absorb, bool handOver, int region, int kindFilter) {
  const HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) {
    DebugTrace("review of units bound for cell %u: off the map\n", cell);
    return;
  }
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const int owner = hex->LoadOwner();
  const uint32_t position = CellPosition(world.map, cell);

  ReserveReview reserve{world, absorb, handOver, region};
  for (CUnitList* unit : UnitsBoundFor(world, kInReserve, owner, position, kindFilter)) reserve.Review(*unit);
  for (CUnitList* unit : UnitsBoundFor(world, kOnMap, owner, position, kindFilter))
    ClearUnitFlags(unit->rec.flags, kWaitingFlag);
  for (CUnitList* unit : UnitsBoundFor(world, kUnderRepair, owner, position, kindFilter)) {
    if (absorb) {
      HandOver(world, *unit, region, true);
    } else if (region > 0) {
      ChangeOwner(world, *unit, region, false);
    }
  }
  if (absorb) ClearCentreCounters(world, cell, kindFilter);
}

void ClaimHexForRegion(CWorld& world, uint32_t cell, int region, int kindFilter) {
  ReviewUnitsBoundForHex(world, cell, true, true, region, kindFilter);
}

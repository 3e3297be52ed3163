/*
 * Sorts units into the schedule lists by table, owner and kind, all read from each unit's present
 * state. FileUnit does the sorting for one unit; a full rebuild empties the lists and then files
 * every unit, while the gentler pass files only those without an entry.
 */
#include "units/unit_schedule_rebuild.h"

#include <algorithm>

#include "units/unit_speed.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

void ClearScheduleBackPointers(CWorld& world) {
  // The clamp keeps the slot within the tables, so List cannot return null in the loop below.
  const int slots = std::clamp<int>(world.gameState.highestSlot, 0, UnitScheduleTables::kRegions - 1);
  for (int table = 0; table < UnitScheduleTables::kTables; ++table)
    for (int slot = 0; slot <= slots; ++slot)
      for (int kind = 0; kind < UnitScheduleTables::kKinds; ++kind) world.schedules.List(table, slot, kind)->Clear();
}

bool FileUnit(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (!unit.IsLive() || unit.IsHeldBack()) return false;
  const uint32_t deployment = rec.confirmedOrders.word[order_word::kDeployment];
  const bool placed = (rec.flags & unit_flags::kStructure) != 0;
  int table = kFieldTable;
  int kind = rec.category;
  // A placed unit goes to the field table even when its reserve bit is set.
  if ((deployment & order_word15::kReserve) != 0 && !placed) {
    table = (deployment & order_word15::kUnderRepair) != 0 ? kPendingTable : kUndeployedTable;
    if ((rec.flags & unit_flags::kCarried) != 0) kind = kAttachedKind;
  } else {
    uint8_t intensity = OrderByte(rec.confirmedOrders, kOrderByte42);
    // An intensity byte of 0 is taken as 100.
    UpdateUnitSpeed(world, unit, intensity == 0 ? 100 : intensity);
    if (placed)
      kind = unit.type != nullptr && (unit.type->typeFlags2 & unit_type_flags2::kCentreType) != 0 ? kAttachedKind
                                                                                                  : kPlacedKind;
  }
  // Must come before Add, which refuses a unit that still has an entry.
  LeaveSchedule(unit);
  // Categories above kAttachedKind share its list.
  UnitScheduleList* list = world.schedules.List(table, rec.owner, std::min<int>(kind, kAttachedKind));
  return list != nullptr && list->Add(unit) != nullptr;
}

uint32_t RebuildUnitSchedules(CWorld& world) {
  ClearScheduleBackPointers(world);
  uint32_t filed = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    filed += FileUnit(world, unit) ? 1 : 0;
    return true;
  });
  return filed;
}

uint32_t FileUnscheduledUnits(CWorld& world) {
  uint32_t filed = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.scheduleEntry == nullptr) filed += FileUnit(world, unit) ? 1 : 0;
    return true;
  });
  return filed;
}

/*
 * Keeps lists of scheduled units in which entry and unit point at each other. A unit can hold one
 * entry at a time, so Add and AddAt refuse a unit that has one until Remove or Clear has cut the
 * link. Entries are allocated singly, so a growing list does not move them and the units' pointers
 * stay valid.
 */
#include "units/unit_schedule.h"

#include "units/unit.h"

UnitScheduleEntry* UnitScheduleList::Entry(uint32_t index) {
  if (index == 0 || index >= Count()) return nullptr;
  return entries_[index - 1].get();
}

UnitScheduleEntry* UnitScheduleList::Add(CUnitList& unit) {
  if (unit.scheduleEntry != nullptr) return nullptr;
  UnitScheduleEntry* entry = nullptr;
  // An emptied slot is reused before the list grows.
  for (auto& slot : entries_) {
    if (slot->unit == nullptr) {
      entry = slot.get();
      break;
    }
  }
  if (entry == nullptr) entry = entries_.emplace_back(std::make_unique<UnitScheduleEntry>()).get();
  return Occupy(*entry, unit);
}

UnitScheduleEntry* UnitScheduleList::AddAt(CUnitList& unit, uint32_t index) {
  if (index == 0 || unit.scheduleEntry != nullptr) return nullptr;
  while (Count() <= index) entries_.push_back(std::make_unique<UnitScheduleEntry>());
  UnitScheduleEntry& entry = *entries_[index - 1];
  // An occupied slot is refused, not overwritten.
  return entry.unit == nullptr ? Occupy(entry, unit) : nullptr;
}

UnitScheduleEntry* UnitScheduleList::Occupy(UnitScheduleEntry& entry, CUnitList& unit) {
  entry = UnitScheduleEntry{&unit, unit.rec.spotted, unit.Position(), 0, 0};
  unit.scheduleEntry = &entry;
  return &entry;
}

bool UnitScheduleList::Remove(CUnitList& unit) {
  for (auto& slot : entries_) {
    // Matching both ways means a unit filed in another list is left alone and gives false.
    if (slot.get() == unit.scheduleEntry && slot->unit == &unit) {
      *slot = UnitScheduleEntry{};
      unit.scheduleEntry = nullptr;
      return true;
    }
  }
  return false;
}

void UnitScheduleList::Clear() {
  // The back-pointers go first, since the entries they point at are about to be destroyed.
  for (auto& slot : entries_)
    if (slot->unit != nullptr) slot->unit->scheduleEntry = nullptr;
  entries_.clear();
}

UnitScheduleList* UnitScheduleTables::List(int table, int region, int kind) {
  if (table < 0 || table >= kTables || region < 0 || region >= kRegions || kind < 0 || kind >= kKinds)
    return nullptr;
  return &lists_[(region + kRegions * table) * kKinds + kind];
}

void UnitScheduleTables::ClearAll() {
  for (UnitScheduleList& list : lists_) list.Clear();
}

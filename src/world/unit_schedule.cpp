/*
 * Puts units into the entries of a schedule list and takes them out again, keeping entry and unit
 * pointing at one another. Add and AddAt choose an index and hand it to File, which appends
 * through AppendHole when the index is one past the end. Removal leaves a hole for Add to reuse,
 * so the indexes of the other entries do not shift.
 */
#include "world/unit_schedule.h"

#include "world/unit.h"

UnitScheduleEntry* UnitScheduleList::Add(CUnitList& unit) {
  if (unit.scheduleEntry != nullptr) return nullptr;
  for (uint32_t index = 1; index < Count(); ++index)
    if (entries_[index - 1].unit == nullptr) return File(unit, index);
  return File(unit, Count());
}

UnitScheduleEntry* UnitScheduleList::AddAt(CUnitList& unit, uint32_t index) {
  // For index 5 on an empty list, four holes bring Count() to 5, and File then appends the fifth
  // entry.
  if (index == 0 || unit.scheduleEntry != nullptr) return nullptr;
  while (Count() < index) AppendHole();
  if (index < Count() && entries_[index - 1].unit != nullptr) return nullptr;
  return File(unit, index);
}

void UnitScheduleList::AppendHole() {
  // Room is reserved by hand before the arrays fill, so the entries move here, where the units'
  // back-pointers can be renewed at once.
  if (entries_.size() == entries_.capacity()) {
    const size_t room = entries_.empty() ? kFirstCapacity : entries_.capacity() * 2;
    entries_.reserve(room);
    countdowns_.reserve(room);
    for (UnitScheduleEntry& moved : entries_)
      if (moved.unit != nullptr) moved.unit->scheduleEntry = &moved;
  }
  entries_.emplace_back();
  countdowns_.emplace_back();
}

UnitScheduleEntry* UnitScheduleList::File(CUnitList& unit, uint32_t index) {
  if (index == Count()) AppendHole();
  UnitScheduleEntry& entry = entries_[index - 1];
  entry = UnitScheduleEntry{&unit, unit.rec.spotted, unit.Position(), this};
  countdowns_[index - 1] = UnitScheduleCountdown{};
  unit.scheduleEntry = &entry;
  return &entry;
}

void UnitScheduleList::Free(UnitScheduleEntry& entry) {
  CountdownOf(entry) = UnitScheduleCountdown{};
  entry = UnitScheduleEntry{};
}

bool UnitScheduleList::Remove(CUnitList& unit) {
  // The range test comes first, so an entry of another list is refused without being read.
  if (!Holds(unit.scheduleEntry) || unit.scheduleEntry->unit != &unit) return false;
  Free(*unit.scheduleEntry);
  unit.scheduleEntry = nullptr;
  return true;
}

void UnitScheduleList::Clear() {
  for (UnitScheduleEntry& entry : entries_)
    if (entry.unit != nullptr) entry.unit->scheduleEntry = nullptr;
  entries_.clear();  // the room stays
  countdowns_.clear();
}

UnitScheduleCountdown* ScheduleCountdownOf(const CUnitList& unit) {
  const UnitScheduleEntry* entry = unit.scheduleEntry;
  return entry != nullptr && entry->list != nullptr ? &entry->list->CountdownOf(*entry) : nullptr;
}

void LeaveSchedule(CUnitList& unit) {
  if (unit.scheduleEntry == nullptr) return;
  unit.scheduleEntry->list->Free(*unit.scheduleEntry);  // a filed entry always names its list
  unit.scheduleEntry = nullptr;
}

// The ticks already waited stay counted; the delay alone is cleared.
void WakeScheduledUnit(CUnitList& unit) {
  if (UnitScheduleCountdown* countdown = ScheduleCountdownOf(unit)) countdown->delay = 0;
}

void UnitScheduleTables::ClearAll() {
  for (UnitScheduleList& list : lists_) list.Clear();
}

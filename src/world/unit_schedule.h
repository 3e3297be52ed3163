#pragma once
// The unit schedule tables that the unit tick scheduler visits: three tables (units on the map,
// reserve units, units under repair), each with one list per region and kind (kinds 0..4 the unit
// categories, 5 carried units). A list is a counted array of entries; its count includes the header
// entry, so entries run from 1 to Count() - 1, and an entry without a unit is a hole.
// Each entry's countdown (its delay and the ticks it waited) lies apart from the entry, in an array
// of 4-byte countdowns side by side, so a sleeping unit costs the scheduler one decrement in one
// small record. A list starts with room for 64 and doubles when full, and every filing goes through
// one function that then points each listed unit at its entry's new place. A unit points back to its
// entry, so an entry pointer stays valid only until the list next grows: walk lists by index.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/region_set.h"

class CUnitList;
class UnitScheduleList;

struct UnitScheduleEntry {
  CUnitList* unit = nullptr;         // null = free
  RegionSet spotted{};               // copy of the unit's spotted set
  uint32_t position = 0;             // the unit's hex position
  UnitScheduleList* list = nullptr;  // the list that holds the entry
};

inline constexpr uint8_t kMaxScheduleWaited = 254;

// The three tables, and the delays the scheduler's end rules share: the cap on an idle unit's sleep
// and the long sleep of a unit that stays unchanged at the single player's top speed.
inline constexpr int kFieldTable = 0;
inline constexpr int kUndeployedTable = 1;
inline constexpr int kPendingTable = 2;  // filed, never run
// The lists of a table by kind: 0..3 the unit kinds that move, then the units placed on the map
// (installations, facilities) and the units attached to a carrier or centre.
inline constexpr int kPlacedKind = 4;
inline constexpr int kAttachedKind = 5;
inline constexpr int32_t kIdleDelayCap = 127;
inline constexpr int32_t kLongSleep = 2880;  // two days of ticks

struct UnitScheduleCountdown {
  uint16_t delay = 0;  // ticks the entry still sleeps; 0 = due
  uint8_t waited = 0;  // ticks slept since the unit's last turn, at most kMaxScheduleWaited
  uint8_t unused = 0;
};
static_assert(sizeof(UnitScheduleCountdown) == 4);

class UnitScheduleList {
 public:
  // Entries point at their list: a list stays where it was made.
  UnitScheduleList() = default;
  UnitScheduleList(const UnitScheduleList&) = delete;
  UnitScheduleList& operator=(const UnitScheduleList&) = delete;
  ~UnitScheduleList() { Clear(); }

  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()) + 1; }
  // Entry 1 .. Count() - 1, or null for any other index.
  UnitScheduleEntry* Entry(uint32_t index) { return index == 0 || index >= Count() ? nullptr : &entries_[index - 1]; }
  // The countdown of entry `index`, 1 .. Count() - 1 (unchecked: the scheduler's inner loop).
  UnitScheduleCountdown& Countdown(uint32_t index) { return countdowns_[index - 1]; }
  // The countdown of one of this list's entries.
  UnitScheduleCountdown& CountdownOf(const UnitScheduleEntry& entry) {
    return countdowns_[static_cast<size_t>(&entry - entries_.data())];
  }

  // Enters the unit in the first free entry, or a new one, and points the unit at it. A unit that
  // already has an entry (here or elsewhere) is refused: null.
  UnitScheduleEntry* Add(CUnitList& unit);
  // Enters the unit at entry `index` (from 1), as Add fills an entry; entries before it that do not
  // exist yet are made free. Null for index 0, an entry that holds a unit, or a unit with an entry.
  UnitScheduleEntry* AddAt(CUnitList& unit, uint32_t index);
  // Frees the unit's entry when it is one of this list's; false otherwise.
  bool Remove(CUnitList& unit);
  // Frees an entry of this list: no unit, no countdown.
  void Free(UnitScheduleEntry& entry);
  // Frees every entry and clears the units' back-pointers.
  void Clear();

 private:
  static constexpr size_t kFirstCapacity = 64;
  // Files the unit at entry `index` (from 1; one past the end appends), growing the list by
  // doubling and renewing every listed unit's back-pointer when it grows.
  UnitScheduleEntry* File(CUnitList& unit, uint32_t index);
  void AppendHole();
  bool Holds(const UnitScheduleEntry* entry) const {
    return entry != nullptr && !entries_.empty() && entry >= entries_.data() &&
           entry < entries_.data() + entries_.size();
  }

  std::vector<UnitScheduleEntry> entries_;
  std::vector<UnitScheduleCountdown> countdowns_;  // one per entry, same index
};

// The countdown of the unit's entry; null when the unit is in no list.
UnitScheduleCountdown* ScheduleCountdownOf(const CUnitList& unit);
// Takes the unit out of the list that holds it, leaving a free entry; nothing when it is in none.
void LeaveSchedule(CUnitList& unit);
// Makes the unit due at the scheduler's next visit of its entry.
void WakeScheduledUnit(CUnitList& unit);

// Where an entry lies: table (0..2), region (0..255), kind (0..5) and index (from 1).
struct UnitSchedulePlace {
  int table;
  int region;
  int kind;
  uint32_t index;
};

class UnitScheduleTables {
 public:
  static constexpr int kTables = 3;
  static constexpr int kRegions = 256;
  static constexpr int kKinds = 6;

  UnitScheduleTables() : lists_(kTables * kRegions * kKinds) {}

  // The list of table (0..2), region (0..255) and kind (0..5), or null outside those ranges.
  UnitScheduleList* List(int table, int region, int kind) {
    if (table < 0 || table >= kTables || region < 0 || region >= kRegions || kind < 0 || kind >= kKinds) return nullptr;
    return &lists_[static_cast<size_t>((region + kRegions * table) * kKinds + kind)];
  }
  void ClearAll();
  // Visits every entry that holds a unit, with its countdown, list by list (table, then region, then
  // kind) in entry order.
  template <typename Visit>
  void ForEachEntry(Visit&& visit) {
    for (int table = 0; table < kTables; ++table)
      for (int region = 0; region < kRegions; ++region)
        for (int kind = 0; kind < kKinds; ++kind) {
          UnitScheduleList& list = lists_[static_cast<size_t>((region + kRegions * table) * kKinds + kind)];
          for (uint32_t index = 1; index < list.Count(); ++index)
            if (const UnitScheduleEntry* entry = list.Entry(index); entry->unit != nullptr)
              visit(UnitSchedulePlace{table, region, kind, index}, *entry, list.Countdown(index));
        }
  }

 private:
  std::vector<UnitScheduleList> lists_;  // index (region + 256 * table) * 6 + kind
};

#pragma once
// Files every unit of the world in its schedule list: on the map (placed units by their place, the
// others by category) in the field table with its speed recomputed; reserve units in the undeployed
// table, or the pending table while their deployment is pending (attached ones in kind 5).
#include <cstdint>

class CUnitList;
class CWorld;

// Files one live unit in the list its state names (above), leaving the list it was in; the entry
// starts due. False for a dead or held-back unit, which is filed nowhere.
bool FileUnit(CWorld& world, CUnitList& unit);

// Empties every list of every table for slots 0..N, clearing the listed units' back-pointers.
void ClearScheduleBackPointers(CWorld& world);
// Clears the lists and files every live unit; returns the number filed. Every entry starts due.
uint32_t RebuildUnitSchedules(CWorld& world);
// Files the live units that no list holds, leaving every filed entry, its place and its countdown as
// they are: a loaded saved game plays on with the lists it was saved with. Returns the number filed.
uint32_t FileUnscheduledUnits(CWorld& world);

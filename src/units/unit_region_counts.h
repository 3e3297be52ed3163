#pragma once
// A region's counts of its units as units come, go and change hands: the live units on the map by
// branch (structures apart), and the reserve entries (attached or map) with, for the local player,
// the type's available count. No count falls below 0.
class CUnitList;
class CWorld;

// Adds `delta` to region `region`'s count of live units of the unit's branch; nothing for no region.
void AddLiveUnitCount(CWorld& world, const CUnitList& unit, int region, int delta);
// Moves the unit's reserve entry from region `from` to region `to` in the counts (-1: none).
void MoveReserveEntryCounts(CWorld& world, const CUnitList& unit, int from, int to);

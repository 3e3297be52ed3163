#pragma once
// What a unit's sensors reach when it enters a hex under fog of war: its threat clock rearmed and, for
// a unit of the local player or of a region sharing its sightings, the local sight grid raised around
// it.
#include <cstdint>

class CUnitList;
class CWorld;
struct SpottingRow;

// An aircraft at rest: of category 1, not out on a mission, not turning or moving, and not a circling
// aircraft in flight. It neither spots nor paints its footprint.
bool IsIdleAircraft(const CUnitList& unit);

// The reach of one of the unit's sensors, in hexes: its radius R (a hex at distance d < R is
// reached) and its power.
struct SensorReach {
  int radius = 0;
  int power = 0;
};
SensorReach ReachOfSensor(const CWorld& world, const CUnitList& unit, const SpottingRow& sensor);

// The sensor's value at hex distance `distance` (d < R): its power, falling linearly to 0 at R.
int SensorValueAt(const SensorReach& reach, int distance);

// Whether the local player sees through the unit's sensors and weapons: its own units and those of
// the regions sharing their sightings with it.
bool LocalPlayerSeesThrough(const CWorld& world, const CUnitList& unit);

// The threat clock rearmed: the half-days of the unit's class between two paintings of its reach.
void RearmThreatClock(CUnitList& unit);

// Whether this machine keeps the local sight grid (fog of war on and the grid built for the map).
bool SightGridKept(const CWorld& world);

// Raises the local sight grid around the unit within `reach` (levels only rise; values of 10 or
// less leave no mark). The grid is this machine's view: no rule of the shared game reads it.
void RaiseSightGrid(CWorld& world, const CUnitList& unit, const SensorReach& reach);

// With fog of war on and the sight grid kept: the unit's threat clock rearmed for its class, and
// its sensors' footprint raised in the local sight grid when the local player sees through it.
void SpotOnHexEntry(CWorld& world, CUnitList& unit);

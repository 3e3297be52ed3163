#pragma once
// The reach of a unit's weapons painted into the local sight grid: the hexes the local player's
// units (and those of regions sharing their sightings with it) hold under their guns are seen. The
// grid is this machine's view; the painting's only shared effect is the threat clock it rearms.
class CUnitList;
class CWorld;
struct UnitType;

// Whether the type has a weapon: a range against any target category.
bool HasWeapon(const UnitType& type);

// With fog of war on and the sight grid kept: the threat clock rearmed for the unit's class, and, for
// a unit the local player sees through that is not an aircraft at rest, each weapon's reach raised
// in the grid, its power the attack rating against the first target kind of that category.
void PaintThreatMap(CWorld& world, CUnitList& unit);

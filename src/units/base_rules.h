#pragma once
// What makes a structure a base for units: the rules that hex entry and the daily production of
// units share.
class CUnitList;
struct UnitType;

// A live structure on the map (not in the reserve) whose type is a base.
bool ServesAsBase(const CUnitList& base);
// Whether a base of `type` serves units of `branch`: ships (branch 2) at a base for ships,
// aircraft (branch 1) at an air base, ground units (branch 0) at any other; a type with a
// no-base byte serves none.
bool ServesBranch(const UnitType& type, int branch);
// How many units a base of `type` holds (its base capacity byte); 0 for a type that is no base.
int BaseCapacity(const UnitType& type);

#pragma once
// What makes a structure a base for units: the rules that hex entry and the daily production of
// units share.
class CUnitList;
struct UnitType;

// A live structure on the map (not in the reserve) whose type is a base.
bool ServesAsBase(const CUnitList& base);
// The branch a base or depot of `type` serves: ships (branch 2) at a harbour (second type flag
// 0x8), aircraft (branch 1) at an air base (type flag 0x100), ground units (branch 0) at any other.
int BranchServedBy(const UnitType& type);
// Whether a base of `type` serves units of `branch` (BranchServedBy); a type with a no-base byte
// serves none.
bool ServesBranch(const UnitType& type, int branch);
// How many units a base of `type` holds (its base capacity byte); 0 for a type that is no base.
int BaseCapacity(const UnitType& type);

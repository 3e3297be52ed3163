#pragma once
// A unit disbanded by its owner: its stocks and people go back to the owner, and the unit is either
// sold or broken up for its material before it leaves the game. Simulation thread, under the
// simulation lock.
class CUnitList;
class CWorld;

// The units disbanded from the type's events: sold (event 85) and broken up (event 465).
inline constexpr int kUnitSoldEvent = 85;
inline constexpr int kUnitBrokenUpEvent = 465;

// Disbands the unit: its stack let go (carried units removed), its product stock into the owner's
// first product, its manpower from the army back to the reserve pool (a unit on the map); then, with
// `sell`, its sale value into the owner's treasury, else nine tenths of its material value into the
// owner's first product. Removes the unit quietly and returns what the removal returns (0 for a
// unit already dead, which changes nothing).
int Disband(CWorld& world, CUnitList& unit, bool sell);

// What the unit fetches when sold: its material value, less for age (a tenth of the value at least)
// and times its owner's price index. 0 for a unit without a type or strength.
float UnitSaleValue(const CWorld& world, const CUnitList& unit);

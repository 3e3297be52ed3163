#pragma once
// What building a unit takes (docs/units.md "Unit production"): the work, in days at a rate of 1,
// and each building day's three products and money.
#include <array>

class CUnitList;
class CWorld;
struct UnitType;

inline constexpr int kBuildProducts = 3;  // products 0..2 of the region

// The work of building `strength` elements of `type`: sqrt(base value x strength / 1000) days.
float UnitBuildWork(const UnitType& type, float strength);
// The build remainder a unit starts with: its work plus the last day, on which it is finished.
float StartingBuildRemainder(const UnitType& type, float strength);

struct UnitBuildDay {
  std::array<float, kBuildProducts> products{};
  float money = 0.0f;
};

// One building day of the unit at the day's `rate`: each of its three stocks per element and its
// base value, as the unit's value of them (times strength plus 0.09, raised by sqrt(class scale /
// strength) when the class scale is the larger), times the rate, over the starting remainder; times
// the owner's consumption factor for ground units. A stock the type does not hold needs no product;
// a unit without strength or without a type needs nothing.
UnitBuildDay UnitBuildDayNeeds(const CWorld& world, const CUnitList& unit, float rate);

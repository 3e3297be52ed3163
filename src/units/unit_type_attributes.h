#pragma once
// The numbered attributes of a unit type (1..90) that unit lists sort and show by and the computer
// players weigh: ranges, speed, ratings and the like, each a float. An attribute the list does not
// define rates the type by its scaled base value (1,000 less it, so stronger types sort first).
class CWorld;
struct UnitType;

inline constexpr int kUnitTypeAttributeCount = 90;

float UnitTypeAttribute(const CWorld& world, const UnitType& type, int attribute);

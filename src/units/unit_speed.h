#pragma once
// A unit's speed per minute tick, its move factor and the range its stocks give it: recomputed when
// a confirmed order changes its destination, intensity or path, and for every unit when the schedule
// lists are rebuilt.
#include <cstdint>

#include "world/unit_speed_constants.h"

class CUnitList;
class CWorld;

struct UnitType;
struct UnitRecord;

// Speeds, ranges and fuel are in hexes: type speeds and stocks are divided by the hex size, the
// distance across one hex in game units (a map without one counts 1).
float MapScale(const CWorld& world);
// The consumption per element that ranges and fuel use rest on: a ground unit's is its owner's factor
// of the type's; a pooled type's (an expendable) falls for a short nominal range, unless the session
// turns that off.
float ConsumptionPerElement(const CWorld& world, const UnitType& type, const UnitRecord& rec);
// The intensity percent an order's speed setting (0..3) stands for: (setting + 1) x 50.
int IntensityFromSetting(uint32_t settingsWord);
// Sets tickSpeed, speedRatio, moveFactor and the range estimate for an intensity of `percent`
// (capped at 200). A type without speed gets tickSpeed and moveFactor 0 and keeps its range.
void UpdateUnitSpeed(const CWorld& world, CUnitList& unit, int percent);
// The hexes the unit can still cover on its stocks (the range estimate alone).
int32_t EstimateRange(const CWorld& world, const CUnitList& unit);

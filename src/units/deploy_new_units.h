#pragma once
// New units of a type made for a region, on a hex or into its reserve, in the confirmed copy on
// every machine alike (ids drawn by the world). Simulation thread, under the simulation lock.
#include <cstdint>
#include <vector>

class CUnitList;
class CWorld;

// The type whose new units are sent out on a mission from their base: base-bound, turned
// toward 4 pi / 3.
inline constexpr uint16_t kMissionUnitType = 349;

// Makes `count` units of the type for the region, each at the class scale's strength: on `hex`, where
// each enters the hex as any unit does, or with hex 0 into the reserve. A type spent on its strike
// comes as one unit holding all `count`. With `fullReadiness` the units start ready, trained, steady
// and supplied. A unit that does not survive entering its hex is not counted. Returns the last unit
// made and alive (null for none: no such type or region, a hex off the map), and appends every such
// unit to `made` when given.
CUnitList* DeployNewUnits(CWorld& world, int region, int typeNumber, int count, uint32_t hex,
                          bool fullReadiness = false, std::vector<CUnitList*>* made = nullptr);

// One new unit of the type with `strength` elements, at `hex` (not yet on its chain: the caller files
// it and lets it enter the hex) or, with hex 0, in the reserve. Null for a type number out of range.
CUnitList* NewUnitOfType(CWorld& world, int region, int typeNumber, uint32_t hex, float strength);

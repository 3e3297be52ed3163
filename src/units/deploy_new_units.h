#pragma once
// Deploying new units of a type for a region at a hex, in the confirmed copy.
// Stand-in until units are built in full: each unit gets a drawn id, the type, strength 1.0 at full
// strength 1.0, an active order block, its place in the owner's schedule list and on the hex.
#include <cstdint>

class CUnitList;
class CWorld;

// Deploys `count` units and returns the last one (null when none was made: no such type or region,
// or a position off the map).
CUnitList* DeployNewUnits(CWorld& world, int region, int typeNumber, int count, uint32_t position);

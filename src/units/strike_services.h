#pragma once
// Unit services that a region's strike on the opposing bloc leader uses: its strategic force and the
// steps of launchers and the payload they carry. Stand-ins until units carry out orders (see
// strike_services.cpp); callers hold the units lock.
#include <cstdint>

class CUnitList;
class CWorld;

// The unit whose stack is the region's strategic force list, or null when the region has none.
CUnitList* StrategicForceUnit(CWorld& world, int region);
// One step of a carried unit on its launcher; non-zero ends the walk over the launcher's payload.
int UpdateCarried(CWorld& world, CUnitList& unit, int step);

// Stand-ins for unit services that the unit orders will provide. No region has a strategic force
// before units carry out orders; the launcher steps do the least the strike relies on: a loaded
// unit's carrier link and its place in the stack chain, no step of a carried unit.
#include "units/strike_services.h"

#include "world/unit.h"
#include "world/world.h"

CUnitList* StrategicForceUnit(CWorld&, int) { return nullptr; }

int UpdateCarried(CWorld&, CUnitList&, int) { return 0; }

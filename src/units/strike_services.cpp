// Stand-ins for unit services that the unit orders will provide. No region has a strategic force
// before units carry out orders; the launcher steps do the least the strike relies on: a detached or
// loaded unit's carrier link and its place in the stack chain, no step of a carried unit.
#include "units/strike_services.h"

#include "units/unit_stack.h"
#include "world/unit.h"
#include "world/world.h"

CUnitList* StrategicForceUnit(CWorld&, int) { return nullptr; }

void DetachFromStack(CWorld& world, CUnitList& carrier, CUnitList& unit) { UnlinkFromStack(world, carrier, unit); }

void TransferWithTargetUnit(CWorld&, CUnitList& unit, CUnitList& target, int) {
  StoreUnitField(unit.rec.carrier, target.rec.storedIdentity);
  unit.rec.stackNext = target.rec.stackNext;
  target.rec.stackNext = unit.rec.storedIdentity;
}

int UpdateCarried(CWorld&, CUnitList&, int) { return 0; }

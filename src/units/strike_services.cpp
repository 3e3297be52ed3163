// Stand-ins for unit services that the unit orders will provide. No region has a strategic force
// before units carry out orders; the launcher steps do the least the strike relies on: a detached or
// loaded unit's carrier link and its place in the stack chain, no step of a carried unit.
#include "units/strike_services.h"

#include "world/unit.h"
#include "world/world.h"

CUnitList* StrategicForceUnit(CWorld&, int) { return nullptr; }

void DetachFromStack(CWorld& world, CUnitList& carrier, CUnitList& unit) {
  // The stack is a chain through stackNext from the carrier; a damaged chain ends the walk.
  CUnitList* previous = &carrier;
  for (size_t steps = world.UnitCount(); steps > 0 && previous->rec.stackNext != 0; --steps) {
    if (previous->rec.stackNext == unit.rec.storedIdentity) {
      previous->rec.stackNext = unit.rec.stackNext;
      break;
    }
    CUnitList* next = world.UnitByIdentity(previous->rec.stackNext);
    if (next == nullptr) break;
    previous = next;
  }
  unit.rec.stackNext = 0;
  StoreUnitField(unit.rec.carrier, 0u);
}

void TransferWithTargetUnit(CWorld&, CUnitList& unit, CUnitList& target, int) {
  StoreUnitField(unit.rec.carrier, target.rec.storedIdentity);
  unit.rec.stackNext = target.rec.stackNext;
  target.rec.stackNext = unit.rec.storedIdentity;
}

int UpdateCarried(CWorld&, CUnitList&, int) { return 0; }

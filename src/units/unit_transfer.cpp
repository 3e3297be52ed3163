// The step links the unit into the carrier's stack: its carrier link and its place in the chain,
// which is what the boarding callers rely on.
#include "units/unit_transfer.h"

#include "world/unit.h"
#include "world/world.h"

void TransferWithTargetUnit(CWorld&, CUnitList& unit, CUnitList* target, bool) {
  if (target == nullptr || target == &unit) return;
  StoreUnitField(unit.rec.carrier, target->rec.storedIdentity);
  unit.rec.stackNext = target->rec.stackNext;
  target->rec.stackNext = unit.rec.storedIdentity;
}

/*
 * Walks and edits carrier stacks by resolving stored identities to units. StackTop climbs the
 * carrier links, StackMembers follows stackNext, and UnlinkFromStack uses the latter to find a
 * unit's predecessor.
 */
#include "units/unit_stack.h"

#include "world/unit.h"
#include "world/world.h"

CUnitList& StackTop(CWorld& world, CUnitList& unit) {
  CUnitList* top = &unit;
  if (unit.rec.carrier == 0) return unit;  // most units are carried by none: no count under the lock
  // The unit count bounds the climb, so a loop that never returns to the start ends too; a broken
  // link yields the last unit reached.
  for (size_t steps = world.UnitCount(); steps > 0; --steps) {
    CUnitList* carrier = world.UnitByIdentity(top->rec.carrier);
    if (carrier == nullptr || carrier == &unit) break;
    top = carrier;
  }
  return *top;
}

std::vector<CUnitList*> StackMembers(CWorld& world, const CUnitList& top) {
  std::vector<CUnitList*> members;
  if (top.rec.stackNext == 0) return members;
  const size_t limit = world.UnitCount();
  for (uint32_t link = top.rec.stackNext; link != 0 && members.size() < limit;) {
    CUnitList* member = world.UnitByIdentity(link);
    if (member == nullptr || member == &top) break;
    members.push_back(member);
    link = member->rec.stackNext;
  }
  return members;
}

// Taking A out of top, A, B makes the top point to B. If the unit isn't found in the chain, the
// other members' links stay as they are, but its own two fields are still cleared.
void UnlinkFromStack(CWorld& world, CUnitList& top, CUnitList& unit) {
  if (&top != &unit) {
    CUnitList* previous = &top;
    for (CUnitList* member : StackMembers(world, top)) {
      if (member == &unit) {
        previous->rec.stackNext = unit.rec.stackNext;
        break;
      }
      previous = member;
    }
  }
  unit.rec.stackNext = 0;
  StoreUnitField(unit.rec.carrier, 0u);
}

#pragma once
// A carrier's stack: the units it carries form one chain through `stackNext`, starting at the carrier
// that carries no one (the top); a member's `carrier` names the unit that carries it directly, which
// for a unit carried inside a carried unit is not the top.
#include <vector>

class CUnitList;
class CWorld;

// The top of the stack that holds the unit (the unit itself when it has no carrier).
CUnitList& StackTop(CWorld& world, CUnitList& unit);
// The members of the chain that starts at `top`, in chain order. A damaged chain (a link to no live
// unit, or a loop) ends the walk.
std::vector<CUnitList*> StackMembers(CWorld& world, const CUnitList& top);
// Takes `unit` out of the chain that starts at `top`; its `stackNext` and `carrier` become 0.
void UnlinkFromStack(CWorld& world, CUnitList& top, CUnitList& unit);

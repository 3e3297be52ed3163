#pragma once
// The deployment of a reserve unit onto the map at its hex (command 274): it is paid for, leaves the
// reserve lists for the map's schedule list and enters its hex as any arriving unit does.
//
// The working call runs on the posting machine only. It changes nothing that the machines share:
// the unit stays off its hex's chain, and what the screens need lives in this machine's own state:
// the working order block (reserve bit cleared, or the refused bit set), the unit's pending mark and
// the cost reserved against the region's money. The confirmed call runs at the due tick on every
// machine, on the simulation thread; it decides from confirmed state alone and lets go of the
// reservation when the unit has one.
#include <cstdint>

class CUnitList;
class CWorld;

// A reserve unit's stack on a hex is full at this many units of its category (own and allied),
// or at this many more when the unit may join a large stack.
inline constexpr int32_t kDeployStackLimit = 10;
inline constexpr int32_t kLargeStackAllowance = 7;

// The money that deploying the unit costs: its type's cost per element times its strength.
float DeploymentCost(const CUnitList& unit);
// The units of the unit's category on `hex` that belong to its owner or its allies; `underFog`
// counts only those the owner sees when the session hides what a region does not see.
int32_t DeployStackOnHex(CWorld& world, const CUnitList& unit, uint32_t hex, bool underFog);

// The deployment of a reserve unit (command 274): the working call on the posting machine,
// the confirmed call at the due tick on every machine.
void DeployFromReserve(CWorld& world, CUnitList& unit, bool confirmed);

#pragma once
// The rules of a unit group's steps between hexes: what the route search, the floods and the
// movement code hand to the step costs (units/hex_move_cost.h), and what the world's reused route
// search keeps with a request.
#include <cstdint>

#include "world/region_set.h"

class CRegion;

struct StepRules {
  int group = 0;
  bool amphibious = false;
  const RegionSet* allowedOwners = nullptr;  // null: every owner
  // The ships' rule (the supply spread over water): a step into a hex that ships may enter costs
  // what leaving the hex costs a ship, whatever the group's own terrain costs say.
  bool navalMode = false;
  // A step between hexes of two owners needs the entered owner in the left owner's entry set for
  // the group's branch.
  bool crossingCheck = false;

  // Read by the route search alone (a single step's cost leaves them out):
  // the estimate's cost of one remaining hex (0: every cheaper way is searched first);
  uint32_t costPerHex = 1;
  // the border term: every allowed step costs `borderWeight` times the factor of the relation of
  // the left hex's owner to `home` more (0 or no home: borders cost nothing).
  uint32_t borderWeight = 0;
  const CRegion* home = nullptr;
};

#pragma once
// What the sections of a free unit's turn work out once and share: the hex the unit stands on and
// the rules its route search and its steps take.
#include <cstdint>

#include "units/unit_route_values.h"
#include "world/region_set.h"
#include "world/step_rules.h"

class CRegion;
class CUnitList;
class CWorld;
struct UnitType;

struct FreeTurnState {
  CWorld& world;
  CUnitList& unit;
  int elapsed = 0;
  const UnitType* type = nullptr;
  int group = 0;
  bool amphibious = false;
  // The owner of the unit's base cell (its base hex's for an aircraft with one, else its own hex's).
  int baseOwner = 0;
  // On terrain that counts as open ground and without a facility standing there.
  bool siteFree = false;
  // The unit's owner lets it stand on this hex.
  bool mayStay = false;
  // The hex's supply level: its coverage byte less 1, not below 0.
  int supplyLevel = 0;
  // The owners the unit's routes may enter; kept for branches 0..2 only.
  RegionSet entrySet{};
  bool hasEntrySet = false;
  // The unit's owner, whose relations weigh the border term of its route searches, and how those
  // searches weigh their options.
  const CRegion* owner = nullptr;
  UnitRouteValues route;

  // The rules of the unit's steps and route search (a single step's cost leaves the route
  // search's values out).
  StepRules Rules() const {
    StepRules rules;
    rules.group = group;
    rules.amphibious = amphibious;
    rules.allowedOwners = hasEntrySet ? &entrySet : nullptr;
    rules.costPerHex = route.costLevel;
    rules.borderWeight = route.mode;
    rules.home = owner;
    return rules;
  }
};

// Recomputes `mayStay`, `siteFree` and `supplyLevel` for the unit's hex.
void ReviewStandingValues(FreeTurnState& turn);

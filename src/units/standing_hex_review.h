#pragma once
// How a unit judges the hex it stands on: who holds it and in what relation, whether the unit may
// take it, may stay there at all, and who is told of it. A unit is judged when it enters a hex
// (EnterHex) and again at every turn while it stands there, because relations, the owner's passage
// rules and the unit's own state change meanwhile; both run these same steps.
#include <cstdint>

#include "world/region_set.h"

class CUnitList;
class CWorld;

// What the review finds out about the unit's hex, in the order its steps need it.
struct StandingHexView {
  uint32_t hex = 0;
  uint32_t cell = 0;
  int hexOwner = 0;
  // The hex owner is one the unit's owner shares the branch's map knowledge with (its passage set).
  bool sharesBranch = false;
  // relation_class of the hex owner seen from the unit's owner (or the acting ally's war: kAtWar).
  int relationClass = 0;
  bool mayOccupy = false;
  // The region for which the unit takes ground: its owner, or the ally that holds its base.
  int actingRegion = 0;
  // The hex owner knows the unit is there (fog off, its own, or seen by it or its sight partners).
  bool ownerAware = false;
};

// The hex owner, the share flag, the relation class and the occupation right: for a unit whose base
// belongs to an ally at war with the hex owner, the hex counts as enemy ground taken for that ally.
// `baseOwner` is the owner of the unit's base cell (0: none).
StandingHexView ClassifyStandingHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell, int baseOwner);

// Whether the hex owner knows the unit stands there.
bool HexOwnerIsAware(CWorld& world, const CUnitList& unit, int hexOwner);

// Ground the acting region may not enter for the unit's branch turns the unit back: its destination
// is cancelled, it plans a way out, may not occupy and is marked turned back. True when it was.
// `ownerEntrySet`, when given, is the unit's owner's entry set for its branch, computed already.
bool TurnBackFromForbiddenGround(CWorld& world, CUnitList& unit, StandingHexView& view, const RegionSet* ownerEntrySet);

// A neutral hex owner who knows of the unit, or whose ground it may take, reacts to the intrusion;
// when it does not, it raises the notice (event 127) about the unit's owner. The relation class is
// read again afterwards (the reaction may have declared war).
void ReactToNeutralIntrusion(CWorld& world, CUnitList& unit, StandingHexView& view);

// Tells the region that controls the hex of the unit, once per hex: on enemy ground, or where the
// hex owner asks to be told of every entry.
void TellHexOwner(CWorld& world, CUnitList& unit, const StandingHexView& view);

// A unit that may not take its hex: one turned back plans its way out; a ground unit that cannot
// occupy anything moves on unless its orders or its owner's initiative keep it there.
void MoveOnWithoutOccupation(CWorld& world, CUnitList& unit);

// A unit that may take its hex takes it for its acting region when no enemy stands there, with the
// open neighbours when none stands next to it; each hex taken costs it an eighth of its supply need.
// False when the unit did not survive it.
bool OccupyStandingHex(CWorld& world, CUnitList& unit, const StandingHexView& view);

// The whole review of the hex the unit stands on, the steps above in order. False when the unit did
// not survive it: the caller then leaves it alone.
bool ReviewStandingHex(CWorld& world, CUnitList& unit, int baseOwner, const RegionSet* ownerEntrySet = nullptr);

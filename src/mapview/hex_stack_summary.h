#pragma once
// The units of one hex as the unit bar over it shows them: how many, the worst relation of the local
// region toward their owners, their common owner, and a bar value per unit (its readiness, morale
// and supplies times its strength, 0..1). The HUD pass rebuilds it for each hex it draws a unit bar
// on; the unit bar screen's bindings read it.
#include <array>
#include <cstdint>

class CUnitList;
class CWorld;

struct HexStackSummary {
  static constexpr int kListed = 42;  // units held one by one; the rest share the last entry

  int32_t count = 0;                              // units listed (may pass kListed)
  int32_t worstRelation = 0;                      // 0 own, 1 allied, 2 other, 3 at war
  int32_t commonOwner = 0;                        // 0 none listed yet, -1 owners differ
  std::array<const CUnitList*, kListed> units{};  // null in a summary kept from an earlier frame
  std::array<float, kListed> barValues{};

  // Lists one unit with its bar value, its owner and the local region's relation class toward it.
  // Past kListed units the last entry becomes the running mean of the value (capped at 1) over the
  // units from the 42nd on.
  void Add(const CUnitList* unit, float barValue, int owner, int relation);
};

// The unit's readiness, morale and freedom from disorder, cut down by missing supplies and products,
// capped at 1, times its strength over its full strength (capped at 1). The unit has a type.
float UnitBarValue(CWorld& world, const CUnitList& unit);

// Rebuilds `summary` from the hex's units: those alive with a type, not in reserve (by the working
// orders on a `friendly` hex, the confirmed ones elsewhere), not carried, not a structure, not
// attached to another, and under fog of war the local region's or seen by it or its sharing partners.
// The caller holds the simulation lock: the values read fields a tick writes.
void BuildHexStackSummary(CWorld& world, uint32_t cellIndex, bool friendly, HexStackSummary& summary);

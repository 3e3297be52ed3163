#pragma once
// The unit filter behind the screens' unit lists and counts: which units of the world, or of one
// hex, pass a set of conditions. Each condition left at its "any" value is not asked.
#include <cstdint>
#include <optional>
#include <vector>

#include "units/unit_numbers.h"

class CUnitList;
class CWorld;

struct UnitFilter {
  static constexpr int kAny = -1;
  // The owner region; for a pooled type (type flag bit 1), a region its region set holds.
  int owner = kAny;
  // 1: pooled types only; 0: the others.
  int pooled = kAny;
  // The relation of the unit's owner toward this region must be one of relationMask's
  // (relation_mask bits).
  int relationRegion = kAny;
  uint32_t relationMask = kAnyRelation;
  int unitType = kAny;
  int branch = kAny;
  int category = kAny;
  // Pooled units without strength left do not pass when set.
  bool withStrength = false;
  // The units of this cell's chain, in chain order, instead of the world's unit list.
  std::optional<uint32_t> cell;
  // Under the fog of war ("fogofwar:"), a unit of another region passes only when the local region
  // sees it.
  bool sight = true;
  // The list is kept in the order of the type number within each category (categories in order;
  // equal keys in the order found); otherwise units are appended as found.
  bool sorted = false;
};

// The number of units that pass: alive, typed, not a structure, of a type that is not a structure
// type, and every condition asked. With `list`, each that passes and is not in it yet is added.
int FilterUnits(CWorld& world, const UnitFilter& filter, std::vector<CUnitList*>* list);

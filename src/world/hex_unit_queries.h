#pragma once
// Queries over the units standing on a hex, and the recount of the hex's capability flags.
#include <array>
#include <cstdint>
#include <optional>

#include "world/region_set.h"

class CRegion;
class CUnitList;
class CWorld;
struct UnitType;

// Counts by relation class x 4 + category (classes: 0 the viewer itself, 1 allied, 2 neutral,
// 3 at war or hostile by the passage test; categories 0..3).
using HexUnitCounts = std::array<uint32_t, 16>;

struct HexUnitQuery {
  int category = -1;                      // -1: any category
  int viewer = -1;                        // the viewing region; below 0: no viewer
  uint32_t relationMask = 15;             // relation_mask bits the owner must stand in toward the viewer
  bool combatReady = false;               // only units that can fight where they stand
  bool visibility = false;                // under fog of war, only units the viewer sees
  int typeValueIndex = -1;                // 0..8: only units whose type's value of that index is not 0
  std::optional<uint32_t> referenceCell;  // with relation bit 8: the cell of the passage test
};

// Whether the viewer sees the unit under fog of war: its own, spotted by it, or owned or spotted by a
// region it shares sight with.
bool SeenBy(const CRegion& viewer, const CUnitList& unit);
// The same for a viewer region number and a copy of its confirmed sight-sharing set, for a thread that
// reads the set where it may and tests units later.
bool SeenWith(int viewer, const RegionSet& sharing, const CUnitList& unit);

// The number of the hex's units (structures, the dead, carried-away and reserve units aside) that
// match the query. `counts`, when given, is cleared and, with a viewer, receives every unit that is
// of a counted kind and visible, by relation class and category. With `counts` given the query's
// category filters nothing, with a viewer or without.
int32_t FindHexUnits(CWorld& world, uint32_t cell, const HexUnitQuery& query, HexUnitCounts* counts = nullptr);
// Whether any of the hex's units matches the query: the count's answer, found without walking past
// the first match where the query allows (a stack held on a contested hex asks it of every unit's
// turn).
bool AnyHexUnits(CWorld& world, uint32_t cell, const HexUnitQuery& query);

// Recomputes the capability flags (0x08, 0x10, 0x20 of the cell-flag byte) from the hex's live units;
// an empty chain clears them.
void RecountHexCapabilities(CWorld& world, uint32_t cell);
// The capability flags a unit of the type brings to its hex by being there: 0x10 for type flag bit
// 27, 0x20 for bit 26.
uint8_t PresenceCapabilities(const UnitType& type);

// The first live structure (not dead, of a type) on the cell whose position byte is `position`
// (6 the hex centre, 0..5 the side facing that direction); null when there is none.
CUnitList* FindStructureOnHex(CWorld& world, uint32_t cell, uint8_t position);

#pragma once
// The lists of the land and operations departments: places on the map rather than units.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Land list arguments; a filter below 0 is off.
struct LandListRequest {
  int32_t ownerFilter = -1;   // the unit's owner (while the scope selector is 0)
  int32_t secondFilter = -1;  // the unit's second owner byte (while the scope selector is 0 or 1)
  bool centreTypesOnly = false;
  int32_t sortMode = 0;  // 1 place name, 2 hex amount, 3 hex level, 4 position, else type number
  bool textRows = false;
};

// The hexes of the placed units (one row per unit, so a hex with two shows twice), in three groups
// by the unit type's placement bits (0x4 group 2, 0x2 or 0x8 group 1, 0x1 group 0; others are
// counted in group 3, which never shows), each under a "LAN1_LB0" header; the rows of the open group
// are text rows with the hex's name or rows of "LAN1_LB1".."LAN1_LB3", valued by the hex cell. The
// scope selector (the controller's landListScope) widens the filters: 1 drops the owner filter, 2
// both. Counts each considered unit in its group; `activeCount` counts those not in the reserve.
// Returns the number considered.
int32_t FillLandList(CGameInterface& ui, Coblistbox& list, const LandListRequest& request, int32_t* activeCount,
                     int32_t* totalCount);

// The region's hotspots (group 0, valued by the hex cell), its flagged units (group 2, flag 0x20,
// valued by the unit) and three fixed entries 10, 11 and 12 (group 3), each group under an
// "OPS1_LB1" header, the open group's rows from "OPS1_LB2", "OPS1_LB4" or "OPS1_LB5". Sort mode 0
// and 2 key by place name, 4 by position, 1 the units by their label; else the order gathered (units
// newest serial first). Group 3 counts the region's three programme counters. Returns the number of
// things counted.
int32_t FillOperationsList(CGameInterface& ui, Coblistbox& list, int region, int32_t sortMode);

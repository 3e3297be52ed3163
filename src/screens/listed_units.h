#pragma once
// The units a unit list's rows stand for, as the row operations of the unit panels take them: the
// rows that are enabled (flags 0x1), or the rows the player selected; and the orders those
// operations give them.
#include <cstdint>
#include <vector>

class Coblistbox;
class CUnitList;
class CWorld;

// The ids of the local region's live units the rows show, top to bottom, each once. Rows showing
// no unit, a unit gone from the world, a dead one or another region's are passed over.
std::vector<uint32_t> ListedUnitIds(CWorld& world, const Coblistbox& list, bool enabledRows);

// After an operation over the selected rows (not the enabled ones), with selectNext, the list's
// selection moves on to the next row.
void AfterListedRows(Coblistbox& list, bool enabledRows, bool selectNext);

// Command 338 of the local region: the bits of `mask` of the unit's order word 12 set or cleared.
void PostOrderMask(CWorld& world, uint32_t unitId, uint32_t mask, bool set);

// Issues the hex command of each listed unit (IssueHexCommand).
void RunListedUnits(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext);

// Command 338 for each listed unit: the bits of `mask` of its order word 12 set or cleared.
void SetOrderMaskOfListedUnits(CWorld& world, Coblistbox& list, uint32_t mask, bool set, bool enabledRows,
                               bool selectNext);

// The hex command of a unit, which sends it into the reserve's bookkeeping: command 338 clears bit
// 31 of its order word 12 and sets bits 30 and 29 (three commands), then command 273 hands its
// stocks to its region; all four of the local region, in that order.
void IssueHexCommand(CWorld& world, uint32_t unitId);

// Command 356 for each listed unit, built for its owner region: order `kind` to `hex` (0: none).
void OrderListedUnits(CWorld& world, Coblistbox& list, int32_t kind, uint32_t hex, bool enabledRows, bool selectNext);

// As OrderListedUnits without a hex, the kind by each unit's branch: 46 for branch 0 and 48 for the
// others, or 47 and 49 with `alternative`.
void OrderListedUnitsStance(CWorld& world, Coblistbox& list, bool alternative, bool enabledRows, bool selectNext);

// Each listed unit is put aboard `carrier` (null: none) or let go (below, listed_units.cpp); `hold`
// 0 or 1 clears or sets its hold mask, -1 leaves it.
struct CarrierAssignment {
  const CUnitList* carrier = nullptr;
  int hold = -1;
  bool assign = false;
  bool increment = false;
  bool keepOrders = false;
};
void AssignListedUnitsToCarrier(CWorld& world, Coblistbox& list, bool enabledRows, const CarrierAssignment& how);

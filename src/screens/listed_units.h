#pragma once
// Orders to the units of a unit list's rows: its enabled rows (row flag 0x1, the rows one may pick)
// or the rows that are on (selected rows). Rows without a unit, and dead units, are skipped; after
// a pass over the selected rows the list's selection may move on to its next row.
#include <cstdint>
#include <functional>

class CUnitList;
class CWorld;
class Coblistbox;

// Calls `visit` for each unit of the rows, top to bottom; then, when selected rows were walked and
// `selectNext` is set, selects the row after the first that is on.
void ForEachListedUnit(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext,
                       const std::function<void(CUnitList&)>& visit);

// Issues the hex command of each listed unit (IssueHexCommand).
void RunListedUnits(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext);

// Command 338 for each listed unit: the bits of `mask` of its order word 12 set or cleared.
void SetOrderMaskOfListedUnits(CWorld& world, Coblistbox& list, uint32_t mask, bool set, bool enabledRows,
                               bool selectNext);

// The hex command of a unit, which sends it into the reserve's bookkeeping: command 338 clears bit
// 31 of its order word 12 and sets bits 30 and 29 (three commands), then command 273 hands its
// stocks to its region; all four of the local region, in that order.
void IssueHexCommand(CWorld& world, uint32_t unitId);

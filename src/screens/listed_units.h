#pragma once
// The units a unit list's rows stand for, as the row operations of the unit panels take them: the
// rows that are enabled (flags 0x1), or the rows the player selected.
#include <cstdint>
#include <vector>

class Coblistbox;
class CWorld;

// The ids of the local region's live units the rows show, top to bottom, each once. Rows showing
// no unit, a unit gone from the world, a dead one or another region's are passed over.
std::vector<uint32_t> ListedUnitIds(CWorld& world, const Coblistbox& list, bool enabledRows);

// After an operation over the selected rows (not the enabled ones), with selectNext, the list's
// selection moves on to the next row.
void AfterListedRows(Coblistbox& list, bool enabledRows, bool selectNext);

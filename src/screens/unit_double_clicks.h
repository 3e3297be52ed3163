#pragma once
// The double clicks on the rows of unit, unit-type, hex, hot-key group and order lists:
// - the detail popups: 397, 535, 1692 (a unit-type number row) and 565, 976, 1581, 1693 (a unit row,
//   the map centred on it first; 1926 the unit popup's, whose pick with Ctrl keeps it open) open
//   "POP_UNIT" for the type, as do 934, 935, 1094 and 1636 for a
//   row's unit-type build entry or unit; 1778 (a mission number) and 1779 (such a record) open
//   "POP_MIS";
// - the map: 86 and 811 centre it on a hex row, 2010 on a unit row; 810 centres on a unit row and
//   picks it when it is a structure; 1756 centres on a unit row and selects the unit;
// - 816 by the list's content: a hex row centres the map, a unit row becomes the only selection,
//   the next map click giving the order of binding slot 47; 818: a unit row centres the map, a
//   hot-key group row selects the group;
// - 1050: an order kind row becomes the next map click's order, given at once when the selection
//   only tags or the order's record has bit 0x4.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitDoubleClicks();

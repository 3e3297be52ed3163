#pragma once
// The actions that order the selection and the units the screens show, start the map's pointer
// modes and post the hex commands of the selected hex:
// - map commands waiting for a hex: 958 (a structure's hex byte, from the selected hex), 1851 (a
//   hotspot), 2189 (a distance measured from the selected hex), 2269 (the nearest free unit sent;
//   unchecked it ends the wait);
// - orders: 1650 stops the selection, 1890 orders it with the kind of the list's row to the selected
//   hex, 1927 with the target popup's order at the unit picked there (or at the hex), 1856 cancels
//   the orders of the slot's unit;
// - the bound unit: 1361 and 1627 select it, 1861 opens its type's detail popup "POP_UNIT", 1933 and
//   1934 switch its order bits, 1979 lets go of the units it carries; 1908 opens the detail popup of
//   the bound build entry's unit type;
// - hot-key groups: 1892 selects the slot's group, 1893 dissolves it, 1895 makes the selection a new
//   group, 1896 takes the selection out of its groups;
// - placement: 1218 places more of the selected structure's type, 1855 the parameter's type;
// - hex commands at the selected hex with the selected structure's kind: 1210 to 1217, 1884, 1885.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitOrderActions();

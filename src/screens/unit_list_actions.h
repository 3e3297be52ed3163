#pragma once
// The actions over the unit panels' lists: 677 deploys the reserve units picked in the list of its
// binding slot (or takes back their order to deploy when ready) and moves the selection on; 1026
// does the same for every unit the reserve panel's list (PanelListA, display id 1056) shows. 1926
// (the unit popup's list) makes the picked row's unit the selection, or every listed unit for the
// all row (value -1); with Ctrl held a unit's row leaves the popup open for more picks.
// The unit panels' buttons over their lists' picked rows (the list's selection then moves on):
// 1618/1740 and 1619/1739 give order kinds 40 and 39 to list C's units, 1738 and 1977 stop them;
// 1622 (list A) and 1932 (list B) give the stance order of each unit's branch; 1976 and 1978 add
// list C's and list A's units to the selection; 2002 and 2003 switch order-word bits 26 and 27.
// Carriers: 1192 to 1194 put list B's units aboard (1192 counting them up, 1194 all rows), 1195
// and 1196 aboard the bound carrier; 1197, 1209, 1291, 2390 and 2391 let go of the units of the
// slot's list (1209 and 2390 counting up, 1291 all rows).
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitListActions();

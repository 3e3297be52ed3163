#pragma once
// The actions over the unit panels' lists: 677 deploys the reserve units picked in the list of its
// binding slot (or takes back their order to deploy when ready) and moves the selection on; 1026
// does the same for every unit the reserve panel's list (PanelListA, display id 1056) shows. 1926
// (the unit popup's list) makes the picked row's unit the selection, or every listed unit for the
// all row (value -1); with Ctrl held a unit's row leaves the popup open for more picks.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitListActions();

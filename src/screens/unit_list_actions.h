#pragma once
// The actions over the unit panels' lists: 677 deploys the reserve units picked in the list of its
// binding slot (or takes back their order to deploy when ready) and moves the selection on; 1026
// does the same for every unit the reserve panel's list (PanelListA, display id 1056) shows.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> UnitListActions();

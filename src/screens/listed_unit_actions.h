#pragma once
// Orders to the units of the list box bound to the button's binding slot (the list that last
// refreshed the slot): 620 and 622 issue the hex command of the selected rows' units and move the
// selection on, 625 that of the enabled rows' units; 623 and 624 set and clear order word 12 bit 30
// of the selected rows' units; 621 first clears bit 31 of them, then does what 623 does.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> ListedUnitActions();

#pragma once
// The step of a free unit's turn by which the owner of the hex it stands on hears of it: the region
// that controls the hex owner (its parent, else itself) is asked for units against the intruder.
class CRegion;
class CUnitList;
class CWorld;

// With `post`, the controlling region's AI (where this machine runs it) is asked for units at the
// unit's hex by its category: an air unit (1) kind 11 at priority 2,000; a naval unit (2) kind 7 at
// 1,000, at the six neighbours too when the session's notice option is 2 or more; a unit of
// category 3 nothing; any other kinds 2 and then 4 at 1,500. Each request names the unit and asks
// for 24.
void NotifyHexOwnerAi(CWorld& world, const CUnitList& unit, const CRegion* controller, bool post);
